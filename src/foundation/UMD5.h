// MD5 digests (RFC 1321): the online service keeps its passwords as the
// 32 lowercase hexadecimal digits of their digest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using TMD5Digest = std::array<uint8_t, 16>;

// The digest of the bytes of a text.
TMD5Digest MD5String(std::string_view text);
// The digest as 32 lowercase hexadecimal digits.
std::string MD5Print(const TMD5Digest& digest);
// The 16 bytes 32 lowercase hexadecimal digits stand for; false (digest
// zeroed) for any other text, capitals included.
bool MD5FromHex(std::string_view hex, TMD5Digest& digest);
// Whether two digests are the same 16 bytes.
bool MD5Match(const TMD5Digest& a, const TMD5Digest& b);
