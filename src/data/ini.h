#pragma once
// INI files (private-profile behaviour) and the colours of the HTML pages.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace velmora {

// Value of `clave` in `seccion` of `fichero`; `defecto` when the file, the section
// or the key is missing. Names match whatever their case; one pair of enclosing
// quotes is removed; at most 399 characters. UTF-8 files, or Windows-1252 bytes.
QString leer_ini(const QString& seccion, const QString& clave, const QString& fichero, const QString& defecto);
// Why `fichero`, which is there, cannot be read, as a sentence naming it ("No se ha
// podido leer \"…\": no tiene permiso para leerlo."); "" when it can be read or is not
// there. A file that is no settings text is not read either: one over 1 MB (never read
// past that), one holding NULs, one neither in UTF-8 nor in Windows-1252, one holding
// control characters other than tabs and line breaks, one with something in it but no
// section (no key a reader finds); nor is it ever written (its bytes
// would not come back as they were). leer_ini gives the defaults for such a file: a
// reader that must not take them for the file's values asks this first.
QString causa_ini_ilegible(const QString& fichero);
// Writes the key, replacing its value, adding key or section and creating the file
// when missing. Every other line stays byte for byte, and so does the key's own line
// when it already gives the value (quoted, spelled and encoded as it was). A value the
// reader would not give back as it is (blanks around it, enclosing quotes) is written
// between double quotes. A new file is UTF-8; a file keeps its encoding (its mark, or
// Windows-1252 bytes unless the value needs more: then the whole file goes to UTF-8)
// and each line its end. A file that cannot be written stays as it was, and nothing is
// said.
void escribir_ini(const QString& valor, const QString& seccion, const QString& clave, const QString& fichero);

// Keys and their values, in the order they are written.
using ClavesIni = QList<std::pair<QString, QString>>;
// The keys of `ahora` that a screen which showed `mostradas` writes into `seccion` of
// `fichero`: those whose value differs from the one shown (names match whatever their
// case), those it did not show, and those the file lacks (the screen showed their
// defaults). A key the user left alone keeps its line, and another program's change to
// it stands.
ClavesIni claves_cambiadas(const QString& seccion, const ClavesIni& mostradas, const ClavesIni& ahora,
                           const QString& fichero);
// The keys claves_cambiadas gives, in one write of the file as escribir_ini writes
// one: a file that cannot be written stays as it was, and nothing is said.
void escribir_ini_cambiadas(const QString& seccion, const ClavesIni& leidas, const ClavesIni& ahora,
                            const QString& fichero);
// The keys written as escribir_ini does, all in one write of the file: every one of
// them or, when the file cannot be written, none. Throws ErrorBD naming the file and
// why ("No queda espacio en el disco"); a value longer than leer_ini gives back, or a
// file there that cannot be read (its other keys would be lost), is refused the same
// way, before anything is written, with no keys to write too.
void escribir_claves_ini(const QString& seccion, const ClavesIni& claves, const QString& fichero);

// The five colours of the HTML pages (colour numbers) as keys of [Configuracion_Colores].
ClavesIni claves_colores(long titulo, long letra_datos, long letras, long bordes, long tabla);
// The colours (claves_colores) that claves_cambiadas gives against those `mostrados`
// (what the screen showed; empty: none) into `fichero`, in one write as escribir_claves_ini does.
void escribir_colores_ini(const QString& fichero, const ClavesIni& colores, const ClavesIni& mostrados = {});

// A colour number (blue*65536 + green*256 + red) stored under `clave`; `defecto` when
// the key is missing or its text is not a whole number from 0 to 16777215.
long leer_color_ini(const QString& seccion, const QString& clave, const QString& fichero, long defecto);

// "#RRGGBB" of a colour number (blue*65536 + green*256 + red).
QString color_html(long numero);

// Colours of colores.ini [Configuracion_Colores] as "#RRGGBB", read afresh each call.
// A stored value that is not a whole number throws ErrorBD (data/base_datos.h).
QString leer_color_tabla();       // color_tabla, default 16777215
QString leer_color_bordes();      // color_bordes, default 65793
QString leer_color_letras();      // color_letras, default 65793
QString leer_color_letra_datos(); // color_letra_datos, default 65793

} // namespace velmora
