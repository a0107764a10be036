#pragma once
// Hash of a schema text, shared by the build tool that makes the template and by
// the program, which compares it to tell a changed schema from a mere rebuild.
// No Qt here: the build tool links only SQLite.

#include <cstdint>
#include <string_view>

namespace velmora {

// FNV-1a, folded into 31 bits and never 0, so it is a positive application_id
// that a file built before the hash existed (application_id 0) never has.
constexpr int huella_esquema(std::string_view sql)
{
    std::uint32_t h = 2166136261u;
    for (const char c : sql) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffffu) | 1;
}

} // namespace velmora
