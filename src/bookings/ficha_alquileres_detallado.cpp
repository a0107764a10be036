/*
 * Counts the departures of each calendar month, for one year or for all years, and paints them as
 * twelve clickable bars. A change in the year box reads the counts again and hands them to the
 * chart widget, which derives every rectangle from them, both for painting and for finding the
 * month under a click. A click comes back as a signal with the month, and the screen writes kind,
 * month and year into the shared g_listados before it opens the rentals list. Closing the screen
 * empties that preset again.
 */
#include "bookings/ficha_alquileres_detallado.h"

#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_datos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

namespace {

// Design places in twips, relative to the screen's body.
constexpr int IZQUIERDAS[12] = {1920, 2835, 3705, 4620, 5550, 6525, 7440, 8370, 9240, 10140, 11025, 11940};
constexpr int ANCHO_BARRA = 720;
// Heights are measured downwards, so a taller bar has a smaller top; bars below the full one end
// exactly here.
constexpr int BASE = 5915;      // the baseline the bars stand on
constexpr int POR_SALIDA = 100; // twips a departure
constexpr int TOPE = 50;        // from this count on, the full bar
// The full bar runs from just below the year box ("Mostrar de:", 540 + 315) to 70 below
// the baseline, so that no bar stands behind the box.
constexpr int ARRIBA_LLENA = 915, ABAJO_LLENA = 5985;
constexpr int ARRIBA_MES = 6285, ALTO_MES = 270;
constexpr int ARRIBA_CONTADOR = 6555, ANCHO_CONTADOR = 480, ALTO_CONTADOR = 300;
constexpr int ANCHO_MES = 900;

// Top and height of a bar (twips) for a count.
std::pair<int, int> medidas_barra(int n)
{
    // A month without departures keeps a thin line on the baseline. With 12 departures the bar
    // starts at 5915 - 1200 = 4715 and is 1200 high; with 50 or more it takes the fixed place from
    // 915 to 5985, however high the count.
    if (n <= 0) return {BASE, 15};
    if (n >= TOPE) return {ARRIBA_LLENA, ABAJO_LLENA - ARRIBA_LLENA};
    return {BASE - POR_SALIDA * n, POR_SALIDA * n};
}

QRect rect_twips(int izquierda, int arriba, int ancho, int alto)
{
    // The minimum of one pixel keeps a bar visible and clickable when its size in twips comes to
    // less than a pixel.
    return QRect(px(izquierda), px(arriba), std::max(1, px(ancho)), std::max(1, px(alto)));
}

// Middle of a month's bar in twips, on which its name and count are centred: January gives 1920 +
// 360 = 2280. The month must be 1 to 12, which the callers check first.
int centro(int mes) { return IZQUIERDAS[mes - 1] + ANCHO_BARRA / 2; }

QFont letra_meses() { return letra(QStringLiteral("Verdana"), 8.25); }

} // namespace

GraficoSalidas::GraficoSalidas(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Grafico"));
    setCursor(Qt::PointingHandCursor);
}

void GraficoSalidas::poner_cuentas(const std::array<int, 12>& cuentas)
{
    // The bars' rectangles are computed from these counts on demand, so clicks follow the new
    // heights at once, while the picture follows with the scheduled repaint.
    cuentas_ = cuentas;
    update();
}

QRect GraficoSalidas::barra(int mes) const
{
    // An empty rectangle contains no point, so a month out of range can neither index the arrays
    // nor be hit.
    if (mes < 1 || mes > 12) return {};
    const auto [arriba, alto] = medidas_barra(cuentas_[size_t(mes - 1)]);
    return rect_twips(IZQUIERDAS[mes - 1], arriba, ANCHO_BARRA, alto);
}

QRect GraficoSalidas::etiqueta_mes(int mes) const
{
    if (mes < 1 || mes > 12) return {};
    // As wide as the month's whole name where that is wider than the design's place.
    const QRect r = rect_twips(centro(mes) - ANCHO_MES / 2, ARRIBA_MES, ANCHO_MES, ALTO_MES);
    const int ancho = std::max(r.width(), QFontMetrics(letra_meses()).horizontalAdvance(nombre_mes(mes)) + 2);
    // QRect::center() falls left of the middle for an even width, hence the + 1. A place 60 wide
    // at x = 100 has its centre at 129; a name 80 wide then starts at 130 - 40 = 90, ten pixels
    // further out on each side.
    return QRect(r.center().x() + 1 - ancho / 2, r.top(), ancho, r.height());
}

QRect GraficoSalidas::contador(int mes) const
{
    if (mes < 1 || mes > 12) return {};
    return rect_twips(centro(mes) - ANCHO_CONTADOR / 2, ARRIBA_CONTADOR, ANCHO_CONTADOR, ALTO_CONTADOR);
}

int GraficoSalidas::mes_en(const QPoint& p) const
{
    // Where widened month names overlap, the earlier month wins.
    for (int m = 1; m <= 12; ++m)
        if (barra(m).contains(p) || etiqueta_mes(m).contains(p) || contador(m).contains(p)) return m;
    return 0;
}

void GraficoSalidas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing, false);
    const QColor barra_color = color_de(g_paleta.color_cabecera);

    const QFont meses = letra_meses();
    QFont numeros = letra(QStringLiteral("Verdana"), 8.25, true);
    for (int m = 1; m <= 12; ++m) {
        const QRect b = barra(m);
        QLinearGradient degradado(b.topLeft(), b.topRight());
        degradado.setColorAt(0, barra_color.lighter(125));
        degradado.setColorAt(1, barra_color.darker(115));
        g.fillRect(b, degradado);
        g.setPen(barra_color.darker(140));
        // An outline drawn with drawRect reaches one pixel beyond the given size, so the rectangle
        // is shrunk to keep the border within the bar's own area.
        g.drawRect(b.adjusted(0, 0, -1, -1));
        g.setPen(Qt::black);
        g.setFont(meses);
        g.drawText(etiqueta_mes(m), Qt::AlignCenter, nombre_mes(m));
        g.setFont(numeros);
        g.drawText(contador(m), Qt::AlignCenter, QString::number(cuentas_[size_t(m - 1)]));
    }
}

void GraficoSalidas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // A release outside the bars, names and counts gives month 0 and sends no signal.
    if (const int m = mes_en(e->position().toPoint())) emit mes_pulsado(m);
}

// ---------------------------------------------------------------------------------------------

Ficha_Alquileres_Detallado::Ficha_Alquileres_Detallado(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Alquileres_Detallado"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setAutoFillBackground(true);
    Label_Titulo = crear_titulo(c, QStringLiteral("Listado de Salidas por Meses"), 14625, 15, 120, 300);
    Label_Titulo->setAutoFillBackground(true);
    Label_Mostrar = crear_etiqueta(c, QStringLiteral("Label_Mostrar"), QStringLiteral("Mostrar de:"), 5370, 585, 1050,
                                   270);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 6480, 540, 1800, 315);
    Combo_Año->setEditable(true);
    Grafico = new GraficoSalidas(c);
    Grafico->setGeometry(0, 0, c->width(), c->height());
    // The chart covers the whole body, so it has to lie beneath the title and the year box for
    // them to stay visible and usable.
    Grafico->lower();
    connect(Grafico, &GraficoSalidas::mes_pulsado, this, &Ficha_Alquileres_Detallado::abrir_listado_salidas);
}

void Ficha_Alquileres_Detallado::cargar()
{
    pintar_control(findChild<QWidget*>(QStringLiteral("Cuerpo")), g_paleta.color_fondo, QPalette::Window);
    pintar_control(Label_Titulo, g_paleta.color_fondo, QPalette::Window);
    rellenar_lista_anios(Combo_Año, {{"alquilados", "fecha_hasta"}});
    Combo_Año->addItem(QStringLiteral("Todos los Años"));
    poner_texto_lista(Combo_Año, QStringLiteral("Todos los Años"));
    dibujar_grafico_salidas();
    // Connected only after the list is filled and its text set; otherwise each of those changes
    // would start a query of its own. The signal comes for typed text as well as for a chosen
    // item.
    connect(Combo_Año, &QComboBox::editTextChanged, this, &Ficha_Alquileres_Detallado::dibujar_grafico_salidas);
}

int Ficha_Alquileres_Detallado::anio_elegido() const
{
    // A text that is no year never reaches a query: it counts as every year.
    return anio_de_texto(Combo_Año->currentText()).value_or(0);
}

void Ficha_Alquileres_Detallado::dibujar_grafico_salidas()
{
    std::array<int, 12> n{};
    try {
        // The year is taken from the box while the lambda is being built, so the reading itself
        // touches no widget. If it throws, n keeps its twelve zeros.
        n = leer_aparte([anio = anio_elegido()] { return salidas_por_mes(anio); });
    } catch (const ErrorBD& e) {
        // Empty bars, and the reason: no month reads as without departures unasked.
        mostrar_error(e);
    }
    Grafico->poner_cuentas(n);
}

void Ficha_Alquileres_Detallado::abrir_listado_salidas(int mes)
{
    if (mes < 1 || mes > 12) return;
    // Emptied first so that no field of an earlier preset survives beside the new ones. A click on
    // March with 2023 in the box leaves mes = 3 and anio = 2023; with all years chosen, anio is 0.
    g_listados.sql_listado.vaciar();
    g_listados.sql_listado.tipo = PresetListado::Tipo::AlquileresSalidaMes;
    g_listados.sql_listado.mes = mes;
    g_listados.sql_listado.anio = anio_elegido();
    g_listados.listado_filtrado = -1;
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    g_reservas.abrir_listado_alquileres = -1;
    mostrar_pantalla<Ficha_Listados_Alquiler>(this);
}

// Both closeEvent and done call this, and one closing may pass through both; a second run only
// writes the same values again.
void Ficha_Alquileres_Detallado::quitar_preset()
{
    g_listados.listado_filtrado = 0;
    g_listados.sql_listado.vaciar();
}

void Ficha_Alquileres_Detallado::closeEvent(QCloseEvent* e)
{
    quitar_preset();
    Pantalla::closeEvent(e);
}

void Ficha_Alquileres_Detallado::done(int r)
{
    quitar_preset();
    Pantalla::done(r);
}

} // namespace velmora
