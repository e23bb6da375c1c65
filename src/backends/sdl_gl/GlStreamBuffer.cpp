// The ring of streamed vertex buffers.
#include "backends/sdl_gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::desktop {

GlStreamBuffer::GlStreamBuffer() { glGenBuffers(static_cast<GLsizei>(RING), _buffers.data()); }

GlStreamBuffer::~GlStreamBuffer() { glDeleteBuffers(static_cast<GLsizei>(RING), _buffers.data()); }

unsigned GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
    const std::size_t slot = _next;
    _next = (_next + 1) % RING;
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[slot]);
    if (bytes > _capacity[slot]) {
        // Grown with room to spare, so a slowly growing scene settles after a few frames.
        _capacity[slot] = std::max({MIN_BYTES, bytes + bytes / 2, _capacity[slot] * 2});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity[slot]), nullptr, GL_DYNAMIC_DRAW);
        ++_allocations;
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    return _buffers[slot];
}

std::size_t GlStreamBuffer::CapacityBytes() const {
    std::size_t total = 0;
    for (const std::size_t c : _capacity) total += c;
    return total;
}

} // namespace engine::desktop
