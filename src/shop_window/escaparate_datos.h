#pragma once
// Data of the shop-window sheets: the sheet colours and fonts of escaparate.ini, the
// fourteen templates and the boxes each fills, and the files of the older sheet screen
// (escaparate.conf and the photo lists fotos/<id>.txt). No widget here.

#include "shop_window/escaparate_servicios.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace velmora {

// --- colours and fonts (escaparate.ini of the program folder) -------------------------

// The five sheet colours as colour numbers (red + 256 x green + 65536 x blue), with the
// shop window's own defaults.
struct ColoresEscaparate {
    long titulo = 10485760;      // RGB 0, 0, 160: the agency's lines
    long letra_datos = 10111514; // RGB 26, 74, 154: values of the data boxes
    long letras = 0;             // title, price, captions
    long bordes = 13408870;      // RGB 102, 154, 204
    long tabla = 16378593;       // RGB 225, 234, 249
};
QString fichero_escaparate_ini();
// The stored colours; a missing key, or one that is not a colour number, gives its default.
ColoresEscaparate leer_colores_escaparate();
// Writes the keys of the colours that differ from `mostrados` (what the screen showed;
// nothing: all five) in one write of the file, or none of them: ErrorBD then says why.
void guardar_colores_escaparate(const ColoresEscaparate& c, const std::optional<ColoresEscaparate>& mostrados = {});
// The program-wide sheet colour values (html_color_*), which the layouts read.
void poner_colores_hoja(const ColoresEscaparate& c);

// Font name and size of the three groups (company data, property data, other text),
// kept as typed: nothing validates or applies them.
struct LetrasEscaparate {
    std::array<QString, 3> letra;
    std::array<QString, 3> tamano;
};
LetrasEscaparate leer_letras_escaparate();
// Writes the keys whose text differs from `mostrados` (what the screen showed; nothing:
// all six), as guardar_colores_escaparate does.
void guardar_letras_escaparate(const LetrasEscaparate& l, const std::optional<LetrasEscaparate>& mostrados = {});

// --- templates ------------------------------------------------------------------------

// What a template shows in each picture box of its layout: the photo of a slot (1 to 6),
// the box hidden, or no such box in the layout.
constexpr int CAJA_OCULTA = 0;
constexpr int SIN_CAJA = -1;
struct PlantillaEscaparate {
    QString nombre;
    int fotos = 0; // slots 1..fotos are read
    DisenoEscaparate diseno;
    std::array<int, CAJAS_HOJA> cajas; // Imagen_Principal, Mini_Imagen1..6
};
// The fourteen templates, in the order the screen lists them.
const std::array<PlantillaEscaparate, 14>& plantillas_escaparate();
// The template named exactly `nombre` (case and blanks count); none when no name is equal.
const PlantillaEscaparate* plantilla_por_nombre(const QString& nombre);

// --- the older sheet screen -----------------------------------------------------------

// The photos folder of the older screen (the data folder's fotos/, photo copies and
// lists straight in it).
QString carpeta_fotos_escaparate();
// The name of a slot's photo copy: "<id>-<k>.<ext>" (k 0 to 3).
QString nombre_foto_escaparate(qint64 id_casa, int k, const QString& extension);
// The lower-case extension ".jpg" or ".gif" of a chosen file; none for any other.
std::optional<QString> extension_foto_escaparate(const QString& ruta);

// fotos/<id>.txt: four quoted names, one a line (CR LF). A missing line leaves its
// slot empty.
std::array<QString, 4> leer_lista_fotos(qint64 id_casa);
// Replaces the list whole; throws ErrorBD when it cannot be written.
void guardar_lista_fotos(qint64 id_casa, const std::array<QString, 4>& fotos);

// escaparate.conf (data folder): four colour slots, each empty or a colour number.
// A slot written from a palette text is quoted; a number bare; an empty one, an empty
// line. Reading yields the number of either form.
using ColoresConf = std::array<std::optional<long>, 4>;
QString fichero_escaparate_conf();
// The four slots read; a field missing or unreadable leaves what `actuales` held.
ColoresConf leer_escaparate_conf(const ColoresConf& actuales);
// `de_paleta[i]`: the slot's value came from the palette (written quoted).
void guardar_escaparate_conf(const ColoresConf& c, const std::array<bool, 4>& de_paleta);

} // namespace velmora
