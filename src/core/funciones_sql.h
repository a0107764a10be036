#pragma once
// The SQL functions every connection has: a case-blind like() for every letter,
// year(), month(), day(), now() and redondear_centimos(x, mitad_par), with the
// program's collation as NOCASE.

struct sqlite3;

namespace velmora {

void registrar_funciones_sql(sqlite3* db);

} // namespace velmora
