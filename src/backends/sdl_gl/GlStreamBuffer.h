// Vertex data that changes every frame (instances, particles, widget quads) without reallocating
// buffer storage every frame: a small ring of buffers, each sized once and grown only when a
// frame needs more than ever before, written in place. Successive uploads go to successive
// buffers, so a driver still reading the last frame's data is not made to wait.
#pragma once

#include <array>
#include <cstddef>

namespace engine::desktop {

class GlStreamBuffer {
public:
    // Needs a current GL context.
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Copies bytes into the next buffer of the ring and leaves it bound to GL_ARRAY_BUFFER; returns
    // its name. Nothing is copied for an empty upload (the buffer is still bound).
    unsigned Upload(const void* data, std::size_t bytes);
    // Bytes of storage the ring holds, over all its buffers.
    std::size_t CapacityBytes() const;
    // Times storage was (re)allocated since creation: flat once the largest frame has been seen.
    int Allocations() const { return _allocations; }

private:
    static constexpr std::size_t RING = 3;
    // The smallest storage a buffer gets, so small frames never reallocate.
    static constexpr std::size_t MIN_BYTES = 64 * 1024;

    std::array<unsigned, RING> _buffers{};
    std::array<std::size_t, RING> _capacity{};
    std::size_t _next = 0;
    int _allocations = 0;
};

} // namespace engine::desktop
