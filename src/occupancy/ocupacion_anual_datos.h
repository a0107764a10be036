#pragma once
// The yearly occupancy grid (Resumen_Casas) without widgets: each current rental of an
// active property laid on the twelve months with its start and end marks, the months of
// its final year added on request, and the printed page.

#include "bookings/reservas_servicios.h"
#include "core/paginas_html.h"

#include <QString>
#include <QVector>
#include <QtGlobal>
#include <array>
#include <functional>

namespace velmora {

// The month marks.
inline const QString BARRAS_MES = QString(26, u'|');       // a whole month rented
inline const QString BARRAS_ANIO_FINAL = QString(9, u'/'); // a month of the final year
// What a whole month rented prints: the page's "&nbsp;".
inline constexpr QChar ESPACIO_DURO(0xA0);

// What a month's cell shows. The years are the row's own: its start year for the start
// marks, its end year for the end marks (the final year's ones included).
enum class MarcaMes : quint8 {
    Ninguna,
    MesEntero,        // BARRAS_MES
    MesAnioFinal,     // BARRAS_ANIO_FINAL
    Inicio,           // "2021"
    InicioTarde,      // "---------2021": started on the 15th or later
    Fin,              // "2021"
    FinTemprano,      // "2021------": ended before the 16th
    FinFinalTemprano, // "2022----": the final year's end, before the 16th
};

// One row: the rental it shows (by id), its address and its months' marks (1..12; 0
// unused), the texts made when shown: a large agency's 20,000 rows take 3 MB, not the
// 10 MB of thirteen strings a row. A cell written for the rental's final year is
// `superpuesta` (shown in the title colours).
struct FilaAnual {
    qint64 id_alquiler = 0;
    qint64 id_casa = 0;
    QDate desde, hasta;
    QString direccion;
    std::array<MarcaMes, 13> marcas{};
    std::array<bool, 13> superpuesta{};

    // The text of cell `c`: 0 the address, 1..12 the months' marks.
    QString celda(int c) const;
};

// The marks of a rental from `desde` to `hasta` on the months 1..12 (index 0 unused).
// Months are placed by number alone: a rental ending in a later year runs to December.
// A rental lacking a date has no marks.
std::array<MarcaMes, 13> marcas_alquiler(const QDate& desde, const QDate& hasta);
FilaAnual fila_anual(AlquilerCasaActiva&& a);

// Every current rental of an active property, one row each, in the order they were
// stored. Throws ErrorBD.
QVector<FilaAnual> leer_ocupacion_anual();

// A click on the row's December cell: when its rental ends in a later year than it
// starts, January to the end month show that final year's marks (over what they held).
// False when nothing changes.
bool marcar_anio_final(FilaAnual& fila);

// The printed text of a grid cell, plain (ESPACIO_DURO for a whole month); `marcada`
// tells whether it prints on the mark colour.
QString texto_impreso_anual(const QString& celda, bool* marcada);
// The page's logo: logotipo.jpg of the program folder, found whatever its case; "" when
// there is none. It looks at the disk: beside the windows.
QString logo_ocupacion_anual();
// The page of the grid as it stands (an empty grid prints one empty row). `logo` is the
// logo's file as logo_ocupacion_anual found it ("": none, left out). `vista` (may be
// null) receives the same page as Visor shows it, head and rows; `avance` is called with
// each row's number from 1.
QString pagina_ocupacion_anual(const QVector<FilaAnual>& filas, const QString& logo = logo_ocupacion_anual(),
                               PaginaTabla* vista = nullptr, const std::function<void(qsizetype)>& avance = {});

} // namespace velmora

Q_DECLARE_TYPEINFO(velmora::FilaAnual, Q_RELOCATABLE_TYPE);
