#pragma once
// The banded report engine: every printed report of the program is declared on it.
//
// A report (`Informe`) has seven sections, each with a height in twips and its
// controls placed in twips inside it:
//   report header (once, at the top of page 1), page header (top of each page),
//   group header (before each group), detail (once per row), group footer,
//   page footer (bottom of each page), report footer (once, after the last band).
// Controls: label, field bound to a column (with a number or date format),
// rectangle, line, picture (stretched, or at its own size clipped to its frame).
// A label or field marked `crece` grows downwards with its text and pushes down
// what lies below it in its section; a rectangle around it grows with it. A band (other than the headers) that grows
// taller than its page goes on over the next pages, its texts cut between lines.
//
// Data: a flat `Consulta` (one detail per row) or grouped data (parent rows, each
// with its child rows: group header and footer per parent, detail per child).
//
// Captions may hold codes replaced when the report is laid out:
//   %d short date, %D long date, %t time, %p page number, %P number of pages,
//   %i the report's caption, %% a percent sign.
//
// Layout (`maquetar`) gives every piece with its page and place, without painting;
// `pintar` paints that layout on a printer; `mostrar` opens the modal preview.

#include "data/base_datos.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <deque>
#include <optional>
#include <utility>

class QFont;
class QPrinter;
class QWidget;

namespace velmora {

enum class Alineacion { Izquierda, Centro, Derecha };

struct Fuente {
    QString familia = QStringLiteral("Arial");
    double puntos = 8.25;
    bool negrita = false;
    bool cursiva = false;
    bool subrayada = false;
};

enum class TipoControl { Etiqueta, Campo, Rectangulo, Linea, Imagen };

struct Control {
    QString nombre;
    TipoControl tipo = TipoControl::Etiqueta;
    int izquierda = 0, arriba = 0, ancho = 0, alto = 0; // twips inside the section

    QString texto;          // label: caption (codes % replaced); field: set from the column
    QString columna;        // field: the column shown
    bool del_grupo = false; // field: read the group (parent) row instead of the section's row
    QString formato;        // field: "#.##0,00", "#.##0", "dd/mm/yyyy", "fecha larga"; "" as stored

    std::optional<Fuente> fuente; // none: the report's font
    Alineacion alineacion = Alineacion::Izquierda;
    QColor color_letra = Qt::black;
    QColor color_fondo = Qt::white;
    bool opaco = false;     // fill the frame with color_fondo
    bool con_borde = false; // draw the frame (lines: always drawn)
    QColor color_borde = Qt::black;
    int grosor = 15; // border and line width, twips

    bool crece = false;  // label or field grows downwards with its text
    int alto_maximo = 0; // a growing one no taller than this (0: no limit), its last line ending with "…"
    bool visible = true;
    QString si_columna; // printed only on rows whose column holds neither Null nor 0

    QImage imagen;       // picture
    bool estirar = true; // picture: fill the frame; false: own size, clipped

    // Declaring helpers (chainable).
    Control& letra(const QString& familia, double puntos, bool negrita = false, bool cursiva = false);
    Control& negrita(bool si = true);
    Control& cursiva(bool si = true);
    Control& subrayada(bool si = true);
    Control& alinear(Alineacion a)
    {
        alineacion = a;
        return *this;
    }
    Control& centrado() { return alinear(Alineacion::Centro); }
    Control& a_la_derecha() { return alinear(Alineacion::Derecha); }
    Control& color(const QColor& c)
    {
        color_letra = c;
        return *this;
    }
    Control& relleno(const QColor& c)
    {
        color_fondo = c;
        opaco = true;
        return *this;
    }
    Control& borde(const QColor& c, int grosor_twips = 15)
    {
        color_borde = c;
        con_borde = true;
        grosor = grosor_twips;
        return *this;
    }
    Control& con_formato(const QString& f)
    {
        formato = f;
        return *this;
    }
    Control& que_crece(bool si = true)
    {
        crece = si;
        return *this;
    }
    // Grows with its text up to `alto_maximo` twips high.
    Control& crece_hasta(int alto_maximo_twips)
    {
        crece = true;
        alto_maximo = alto_maximo_twips;
        return *this;
    }
    Control& oculto()
    {
        visible = false;
        return *this;
    }
    Control& solo_si(const QString& columna)
    {
        si_columna = columna;
        return *this;
    }
    Control& a_tamano_propio()
    {
        estirar = false;
        return *this;
    }
};

enum class TipoSeccion { CabeceraInforme, CabeceraPagina, CabeceraGrupo, Detalle, PieGrupo, PiePagina, PieInforme };

class Seccion {
public:
    QString nombre; // "Sección1", "ReportHeader"... (found case blind)
    int alto = 0;   // twips
    bool visible = true;
    bool salto_despues = false; // start a new page after this band

    // Declaring controls. References stay valid while more are added.
    Control& etiqueta(const QString& nombre, const QString& texto, int izquierda, int arriba, int ancho, int alto);
    Control& campo(const QString& nombre, const QString& columna, int izquierda, int arriba, int ancho, int alto);
    Control& rectangulo(const QString& nombre, int izquierda, int arriba, int ancho, int alto);
    // A line from (izquierda, arriba) to (izquierda + ancho, arriba + alto).
    Control& linea(const QString& nombre, int izquierda, int arriba, int ancho, int alto = 0);
    Control& imagen(const QString& nombre, int izquierda, int arriba, int ancho, int alto);

    Control* control(const QString& nombre); // case blind; nullptr when missing
    const Control* control(const QString& nombre) const;
    std::deque<Control>& controles() { return controles_; }
    const std::deque<Control>& controles() const { return controles_; }

private:
    Control& anadir(Control c);
    std::deque<Control> controles_;
};

// The rows a report prints: flat (one detail per row) or grouped (parents with children).
struct DatosInforme {
    Consulta filas;                 // flat rows, or the parent rows of grouped data
    std::optional<Consulta> hijos;  // grouped data: every child row
    QVector<QVector<int>> hijos_de; // grouped data: child rows of each parent, in order

    DatosInforme() = default;
    DatosInforme(Consulta f) : filas(std::move(f)) {} // NOLINT: a query is flat data
    bool agrupados() const { return hijos.has_value(); }

    // Parents each with the children whose `clave_hijo` equals its `clave_padre`
    // (names case blind), children in their query order.
    static DatosInforme agrupar(Consulta padres, const QString& clave_padre, Consulta hijos, const QString& clave_hijo);
};

struct Pagina {
    QPageSize tamano{QPageSize::A4};
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    int margen_izquierdo = 1440, margen_derecho = 1440; // twips
    int margen_arriba = 1440, margen_abajo = 1440;
    QSizeF papel() const; // twips, after the orientation
};

// One line of text as laid out: its text and the left end of its baseline.
struct LineaColocada {
    QString texto;
    QPointF origen;  // twips from the paper's top-left corner
    qreal ancho = 0; // twips
    qreal sobre = 0; // twips from the line's top to its baseline
    qreal alto = 0;  // the line's height, twips
};

// One control as it prints on one page.
struct Pieza {
    int pagina = 1;  // from 1
    QString seccion; // name of the section
    Control control; // the control with the text it prints
    QRectF caja;     // twips from the paper's top-left corner (after growing)
    QVector<LineaColocada> lineas;
    QString texto() const; // the lines printed, joined by '\n'
};

struct Maquetacion {
    int paginas = 0;
    QSizeF papel;          // twips
    QVector<Pieza> piezas; // in the order they are placed

    // Texts printed (labels and fields), one per piece, in reading order
    // (page, then top, then left); `pagina` 0 means every page.
    QStringList textos(int pagina = 0) const;
    // Pieces of a control (one per band printed), in order.
    QVector<const Pieza*> buscar(const QString& nombre_control) const;
};

class Informe {
public:
    Informe(const QString& nombre = {}, const QString& titulo = {});

    QString nombre; // the report's name, e.g. "DataReport_Casa"
    QString titulo; // caption of the preview window and of the print job
    Pagina pagina;
    Fuente fuente;     // font of the controls that set none
    QDateTime momento; // date and time printed by %d %D %t (invalid: now)
    DatosInforme datos;

    Seccion& seccion(TipoSeccion t) { return secciones_[int(t)]; }
    const Seccion& seccion(TipoSeccion t) const { return secciones_[int(t)]; }
    Seccion& cabecera_informe() { return seccion(TipoSeccion::CabeceraInforme); }
    Seccion& cabecera_pagina() { return seccion(TipoSeccion::CabeceraPagina); }
    Seccion& cabecera_grupo() { return seccion(TipoSeccion::CabeceraGrupo); }
    Seccion& detalle() { return seccion(TipoSeccion::Detalle); }
    Seccion& pie_grupo() { return seccion(TipoSeccion::PieGrupo); }
    Seccion& pie_pagina() { return seccion(TipoSeccion::PiePagina); }
    Seccion& pie_informe() { return seccion(TipoSeccion::PieInforme); }

    // Lookups by name, case blind; nullptr when missing.
    Seccion* seccion(const QString& nombre_seccion);
    Control* control(const QString& nombre_control); // first in any section
    Control* control(const QString& nombre_seccion, const QString& nombre_control);

    // Run-time settings before printing; a name the report lacks is ignored.
    void poner_texto(const QString& nombre_control, const QString& texto);
    void poner_visible(const QString& nombre_control, bool visible);
    // A picture stretched over its frame is kept at no more than PPP_IMAGEN_IMPRESA there.
    void poner_imagen(const QString& nombre_control, const QImage& imagen);
    // Loads a picture file into the control, as poner_imagen; false (control unchanged)
    // when the file is missing or unreadable.
    bool cargar_imagen(const QString& nombre_control, const QString& ruta);
    void poner_color_letra(const QString& nombre_control, const QColor& c);
    void poner_color_fondo(const QString& nombre_control, const QColor& c);
    void poner_color_borde(const QString& nombre_control, const QColor& c);

    Maquetacion maquetar() const;
    // Paints on the printer (page size, orientation, margins of this report): the sheets
    // asked for are painted beside the windows (core/trabajo_aparte.h), which keep
    // turning; nothing on the windows' thread may use the printer meanwhile.
    bool pintar(QPrinter& impresora) const;
    bool pintar(QPrinter& impresora, const Maquetacion& m) const;
    // Modal print preview captioned `titulo`, from which the user prints or saves a PDF.
    bool mostrar(QWidget* padre = nullptr) const;
    // Print dialog, then print.
    bool imprimir(QWidget* padre = nullptr) const;

private:
    std::array<Seccion, 7> secciones_;
};

// The value of a field as printed with a format ("" prints as stored: text as is,
// a stored date 'yyyy-MM-dd' as dd/mm/yyyy, a number with a decimal comma).
QString formatear_valor(const QVariant& valor, const QString& formato);

// Whether `texto` prints whole in the frame of the label or field `c` (its font, else
// `fuente_informe`): a text too long for a frame that does not grow is cut at its end.
bool cabe_en_control(const Control& c, const QString& texto, const Fuente& fuente_informe);
// The longest beginning of `texto` that, followed by `cola`, prints whole in the frame
// of `c`: cut after a whole word where it can be, and then marked with "...". `texto`
// itself when all of it fits; "" when only `cola` does (or not even that).
QString recortar_para_caber(const Control& c, const QString& texto, const QString& cola, const Fuente& fuente_informe);

// The QFont the engine measures and draws a Fuente with: its size is in twips
// (20 to the point), the unit the engine's painter works in.
QFont fuente_qt(const Fuente& f);

// The finest a printed picture is put in: a camera photo stretched over a frame of a few
// inches prints no sharper above it, and its whole pixels would weigh megabytes in a PDF.
constexpr double PPP_IMAGEN_IMPRESA = 300.0;
// `imagen` to be stretched over a frame of `twips`, with no more pixels than the frame
// holds at PPP_IMAGEN_IMPRESA on either side (smoothly scaled; the same on paper). A
// picture no larger is returned as it is.
QImage imagen_para_marco(const QImage& imagen, const QSize& twips);
// The picture file `ruta` as its orientation shows it; a null image when it cannot be read.
QImage leer_imagen(const QString& ruta);

// The company logo `logotipo.jpg`: the data folder first, then the program folder,
// name matched without regard to case. "" when neither has it.
QString ruta_logotipo();
// ruta_logotipo() and the logo's bytes (none when it cannot be read), both read beside
// the windows.
std::pair<QString, QByteArray> leer_logotipo_aparte();
// A picture asking for the company logo, for where logotipo.jpg is missing or
// unreadable; at its own size it prints `twips` wide and high.
QImage imagen_pide_logotipo(const QSize& twips);
// The company logo into the picture control `nombre_control`, else the picture
// asking for it, at the control's size.
void poner_logotipo(Informe& informe, const QString& nombre_control);

} // namespace velmora
