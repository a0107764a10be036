// Builds the template database from db/schema.sql. The schema states its ordered
// version (PRAGMA user_version); the hash of its text goes into PRAGMA
// application_id, so that the program can tell a template that really differs
// from the live database from a mere rebuild.
#include "data/huella_esquema.h"

#include <sqlite3.h>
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
    const int huella = velmora::huella_esquema(sql);

    std::remove(argv[2]);
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) {
        std::fprintf(stderr, "no se puede crear %s\n", argv[2]);
        return 1;
    }
    char* err = nullptr;
    const std::string all = "BEGIN;\n" + sql + "\nPRAGMA application_id=" + std::to_string(huella) + ";\nCOMMIT;";
    int version = 0;
    const bool ok = sqlite3_exec(db, all.c_str(), nullptr, nullptr, &err) == SQLITE_OK
                    && sqlite3_exec(db, "PRAGMA user_version", [](void* v, int, char** c, char**) {
                           *static_cast<int*>(v) = std::atoi(c[0]);
                           return 0;
                       }, &version, &err) == SQLITE_OK;
    if (!ok || version <= 0) {
        std::fprintf(stderr, "error en el esquema: %s\n",
                     err ? err : "falta PRAGMA user_version = <número> al principio del esquema");
        sqlite3_free(err);
        sqlite3_close(db);
        std::remove(argv[2]);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}
