#pragma once
// The SQL functions every connection has: a case-blind like() for every letter,
// year(), month(), day(), now(), redondear_centimos(x, mitad_par) and
// precio_cliente(precio, comision, mitad_par) (data/dinero.h), with the program's
// collation as NOCASE; and mostrado(x), a stored text as a list shows it on one line
// (en_una_linea, data/formatos.h), which every search compares with what the user
// typed: "mostrado(nombre) like ?", "mostrado(referencia) = ? collate nocase" (the
// function's result has no collation of its own).

struct sqlite3;

namespace velmora {

void registrar_funciones_sql(sqlite3* db);

} // namespace velmora
