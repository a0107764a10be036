#pragma once
// The SQL functions every connection has: a case-blind like() for every letter,
// year(), month(), day(), now(), redondear_centimos(x, mitad_par) and
// precio_cliente(precio, comision, mitad_par) (data/dinero.h), with the program's
// collation as NOCASE.

struct sqlite3;

namespace velmora {

void registrar_funciones_sql(sqlite3* db);

} // namespace velmora
