// Builds the template database from db/schema.sql.
// The schema's hash goes into PRAGMA user_version, so that the program can tell
// a template that really differs from the live database from a mere rebuild.
#include <sqlite3.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: crear_plantilla schema.sql velmora.db\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string sql = ss.str();

    // FNV-1a, folded into 31 bits so it stays a positive user_version.
    uint32_t h = 2166136261u;
    for (unsigned char c : sql) {
        h ^= c;
        h *= 16777619u;
    }
    const int version = static_cast<int>(h & 0x7fffffff) | 1;

    std::remove(argv[2]);
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) {
        std::fprintf(stderr, "no se puede crear %s\n", argv[2]);
        return 1;
    }
    char* err = nullptr;
    const std::string all = "BEGIN;\n" + sql + "\nPRAGMA user_version=" + std::to_string(version) + ";\nCOMMIT;";
    if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "error en el esquema: %s\n", err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        std::remove(argv[2]);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}
