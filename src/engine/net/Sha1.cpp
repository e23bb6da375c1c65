/*
 * Hashes bytes or text with OpenSSL's one-shot digest call and turns the 20-byte result into text;
 * the text form forwards its characters to the byte form.
 */
#include "engine/net/Sha1.h"

#include <openssl/evp.h>

namespace engine {

Sha1Digest Sha1(std::span<const std::uint8_t> bytes) {
    Sha1Digest digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha1(), nullptr);
    return digest;
}

Sha1Digest Sha1(std::string_view text) {
    return Sha1(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ToHex(const Sha1Digest& digest) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(40);
    for (std::uint8_t b : digest) {
        // High half first, keeping leading zeros: 0x0a gives "0a", so the text is always 40
        // characters.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

} // namespace engine
