// The month calendars, the monthly arrivals and departures and the yearly grid driven as
// the user drives them, from the main window's entries to the screens they open.
#include "agenda/citas_datos.h"
#include "bookings/ficha_listados_alquiler.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "core/visor.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/traspasos_agenda.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_reservas.h"
#include "occupancy/ficha_calendario_alquileres.h"
#include "occupancy/ficha_calendario_citas.h"
#include "occupancy/ficha_entradas_salidas.h"
#include "occupancy/resumen_casas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/hoja_pdf.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace velmora {
namespace {

using namespace prueba;

QDate dia(int d, int m, int a = 2021) { return QDate(a, m, d); }

class PantallasCalendarios : public EntornoPrueba {
protected:
    void SetUp() override { EntornoPrueba::SetUp(); }
    // Types the year and picks the month, as the user does.
    template <class T>
    void elegir_mes(T& f, QComboBox* meses, const QString& mes, const QString& anio)
    {
        f.show();
        QComboBox* anios = f.template findChild<QComboBox*>(QStringLiteral("Combo_Año"));
        ASSERT_TRUE(escribir_anio(anios, anio));
        ASSERT_TRUE(escoger(meses, mes));
    }
    static bool escribir_anio(QComboBox* c, const QString& anio)
    {
        c->setFocus();
        c->lineEdit()->selectAll();
        return escribir(c, anio);
    }
    QString visor() const { return QString::fromUtf8(leer_fichero(QStringLiteral("visor.html"))); }
};

TEST_F(PantallasCalendarios, LasEntradasDelMenuAbrenCadaPantalla)
{
    for (const char* nombre :
         {"Ficha_Calendario_Citas", "Ficha_Calendario_Alquileres", "Ficha_Entradas_Salidas", "Resumen_Casas"}) {
        modal.abiertas.clear();
        EXPECT_TRUE(abrir_pantalla(QString::fromUtf8(nombre), nullptr)) << nombre;
        EXPECT_EQ(modal.clases(), QStringList{QString::fromUtf8(nombre)});
    }
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(PantallasCalendarios, CalendarioDeCitasListaCadaCitaElDiaDeSuRecordatorio)
{
    Cita c;
    c.dia = dia(10, 3);
    c.recordar = 2;
    c.hora = "10:30";
    c.motivo = "Visita Vivienda";
    c.cliente = "Ana Ruiz";
    const qint64 id = anadir_cita(c, QDateTime(dia(1, 3), QTime(9, 0)));

    auto& f = pantalla<Ficha_Calendario_Citas>();
    f.show();
    EXPECT_EQ(f.windowTitle(), "Velmora - Calendario de Citas");
    EXPECT_EQ(f.Combo_Mes->currentText(), mes_actual());
    elegir_mes(f, f.Combo_Mes, "Marzo", "2021");
    ASSERT_TRUE(mensajes.vistos.empty());
    // March 2021 starts on a Monday: day 8 in cell 8, cells after 31 hidden.
    EXPECT_EQ(f.Frame[8]->title(), "8");
    EXPECT_FALSE(f.Frame[32]->isVisible());
    EXPECT_TRUE(f.Frame[31]->isVisible());
    ASSERT_EQ(f.lista(8)->count(), 1);
    EXPECT_EQ(f.lista(8)->item(0)->text(), "10:30 - Visita Vivienda");
    EXPECT_EQ(f.lista(10)->count(), 0);

    // A double-click opens that appointment in the agenda.
    modal.abiertas.clear();
    ASSERT_TRUE(doble_pulsar_celda(f.lista(8), 0, 0));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Agenda"});
    EXPECT_EQ(g_agenda.id_cita, QString::number(id));

    // Deleted since the build: the agenda's message, nothing opens.
    borrar_cita(id);
    modal.abiertas.clear();
    ASSERT_TRUE(doble_pulsar_celda(f.lista(8), 0, 0));
    EXPECT_TRUE(modal.abiertas.empty());
    EXPECT_EQ(mensajes.textos(), QStringList{"No se ha podido encontrar la cita, vuelva a seleccionarla."});

    // A year that is no year is refused; the month shown stays.
    mensajes.vistos.clear();
    ASSERT_TRUE(escribir_anio(f.Combo_Año, "20x1"));
    ASSERT_TRUE(escoger(f.Combo_Mes, "Abril"));
    EXPECT_EQ(mensajes.textos(), QStringList{"Debe seleccionar el año"});
    EXPECT_EQ(f.disposicion().mes, 3);

    modal.abiertas.clear();
    ASSERT_TRUE(pulsar(f.Command_Concetar));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Agenda"});
}

TEST_F(PantallasCalendarios, ElMesSeColocaEnSusCeldasYLasFilasLlenanLaVentana)
{
    auto& f = pantalla<Ficha_Calendario_Alquileres>();
    f.resize(1000, 700);
    elegir_mes(f, f.Combo_Mes, "Agosto", "2021"); // from a Sunday: six rows
    ASSERT_TRUE(mensajes.vistos.empty());
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(f.Frame[k]->isVisible()) << k;
    EXPECT_EQ(f.Frame[7]->title(), "1");
    EXPECT_EQ(f.Frame[37]->title(), "31");
    EXPECT_TRUE(f.Frame[36]->isVisible());
    EXPECT_EQ(f.Frame[36]->x(), f.Frame[29]->x());
    EXPECT_GT(f.Frame[36]->y(), f.Frame[29]->y());
    const int seis_filas = f.Frame[8]->height();

    ASSERT_TRUE(escoger(f.Combo_Mes, "Febrero")); // from a Monday, 28 days: five rows
    EXPECT_TRUE(f.Frame[1]->isVisible());
    EXPECT_EQ(f.Frame[1]->title(), "1");
    for (int k = 29; k <= 37; ++k) EXPECT_FALSE(f.Frame[k]->isVisible()) << k;
    EXPECT_GT(f.Frame[8]->height(), seis_filas);
    EXPECT_EQ(f.Frame[1]->x(), f.Label_Dias[0]->x());
    EXPECT_EQ(f.Frame[7]->x(), f.Label_Dias[6]->x());
}

// A screen opens on this month and year as items of its boxes: the arrow keys step from
// the value shown (Up to the month before, Down back), not from the top of the list.
TEST_F(PantallasCalendarios, LasFlechasPasanDelMesYElAnioQueSeMuestran)
{
    const QDate hoy = QDate::currentDate();
    const int arriba = std::max(1, hoy.month() - 1); // January has none before it
    const QString anio = QString::number(hoy.year());
    const auto probar = [&](QWidget& f, QComboBox* meses, QComboBox* anios) {
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        EXPECT_EQ(meses->currentText(), nombre_mes(hoy.month()));
        EXPECT_EQ(anios->currentText(), anio);
        ASSERT_TRUE(tecla(meses, Qt::Key_Up));
        EXPECT_EQ(meses->currentText(), nombre_mes(arriba));
        ASSERT_TRUE(tecla(meses, Qt::Key_Down));
        EXPECT_EQ(meses->currentText(), nombre_mes(arriba + 1));
        ASSERT_TRUE(tecla(anios, Qt::Key_Up));
        EXPECT_EQ(anios->currentText(), QString::number(hoy.year() - 1));
        ASSERT_TRUE(tecla(anios, Qt::Key_Down));
        EXPECT_EQ(anios->currentText(), anio);
    };
    {
        SCOPED_TRACE("calendario de alquileres");
        auto& f = pantalla<Ficha_Calendario_Alquileres>();
        probar(f, f.Combo_Mes, f.Combo_Año);
    }
    {
        SCOPED_TRACE("entradas y salidas");
        auto& f = pantalla<Ficha_Entradas_Salidas>();
        probar(f, f.Combo_Meses, f.Combo_Año);
    }
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
}

TEST_F(PantallasCalendarios, CalendarioDeEntradasYSalidasAbreElListadoDeLaCasaPorId)
{
    const qint64 ana = nuevo_cliente("Ana", "Ruiz");
    nueva_casa("A", "Calle Sol 1");
    const qint64 casa = nueva_casa("B", "Calle Sol 1"); // same address, another property
    nueva_reserva("alquilados", casa, ana, dia(1, 2), dia(10, 3));
    nueva_reserva("reservas", casa, ana, dia(10, 3), dia(20, 3));

    auto& f = pantalla<Ficha_Calendario_Alquileres>();
    elegir_mes(f, f.Combo_Mes, "Marzo", "2021");
    ASSERT_TRUE(mensajes.vistos.empty());
    QTableWidget* g = f.grid(10);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(Ficha_Calendario_Alquileres::es_salida(g, 0));
    EXPECT_FALSE(Ficha_Calendario_Alquileres::es_salida(g, 1));
    EXPECT_EQ(g->item(1, 2)->text(), "Calle Sol 1");
    EXPECT_EQ(f.grid(11)->rowCount(), 0);
    // The address wider than the day is cut at its edge: no sideways scroll bar, not even after a click.
    f.show();
    ASSERT_GT(g->columnWidth(1) + g->columnWidth(2), g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(pulsar_celda(g, 1, 2));
    EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(g->toolTip(), "Calle Sol 1");

    for (const bool salida : {true, false}) {
        qint64 casa_vista = -1;
        int alquileres = 99;
        modal.pasos.push_back([&](QDialog& d) {
            auto& l = dynamic_cast<Ficha_Listados_Alquiler&>(d);
            l.entrar();
            casa_vista = l.Combo_Casas->currentData().toLongLong();
            alquileres = g_reservas.abrir_listado_alquileres;
            return int(QDialog::Rejected);
        });
        modal.abiertas.clear();
        ASSERT_TRUE(doble_pulsar_celda(g, salida ? 0 : 1, 2));
        EXPECT_EQ(modal.clases(), QStringList{"Ficha_Listados_Alquiler"});
        EXPECT_EQ(casa_vista, casa);
        EXPECT_EQ(alquileres != 0, salida);
    }
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(PantallasCalendarios, EntradasYSalidasActuanSobreLosIdsDeLaFila)
{
    const qint64 primera = nuevo_cliente("Ana", "Ruiz");
    const qint64 segunda = nuevo_cliente("Ana", "Ruiz"); // same name, another client
    const qint64 casa = nueva_casa("O3", "Paseo d'Or 3");
    nueva_reserva("alquilados", casa, segunda, dia(1, 2), dia(31, 3));
    nueva_reserva("reservas", casa, primera, dia(2, 3), dia(9, 3));
    nueva_reserva("reservas", casa, primera, dia(12, 3), dia(19, 3));

    auto& f = pantalla<Ficha_Entradas_Salidas>();
    elegir_mes(f, f.Combo_Meses, "Marzo", "2021");
    ASSERT_TRUE(mensajes.vistos.empty());
    EXPECT_EQ(f.Label_Mes_Actual->text(), "Marzo 2021");
    EXPECT_TRUE(f.Command_Imprimir->isVisible());
    ASSERT_EQ(f.grid_salidas->model()->rowCount(), 1);
    ASSERT_EQ(f.grid_entradas->model()->rowCount(), 2);
    EXPECT_FALSE(f.Frame_Salidas->isVisible());

    ASSERT_TRUE(pulsar_celda(f.grid_salidas, 0, 3));
    EXPECT_TRUE(f.Frame_Salidas->isVisible());
    EXPECT_FALSE(f.Frame_Entradas->isVisible());
    modal.abiertas.clear();
    ASSERT_TRUE(pulsar(f.Picture_Ver_Cliente[1]));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Clientes"});
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString::number(segunda));
    EXPECT_EQ(g_casas.id_casa_seleccionada, QString::number(casa));

    // Each grid keeps its own highlighted row.
    ASSERT_TRUE(pulsar_celda(f.grid_entradas, 1, 3));
    EXPECT_TRUE(f.Frame_Entradas->isVisible());
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString::number(primera));
    EXPECT_EQ(f.grid_salidas->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(),
              color_de(g_paleta.color_seleccion));

    modal.abiertas.clear();
    ASSERT_TRUE(pulsar(f.Command_Imprimir));
    EXPECT_EQ(modal.clases(), QStringList{"Visor"});
    EXPECT_TRUE(visor().contains("Entradas y Salidas por Meses Marzo 2021"));
    EXPECT_TRUE(visor().contains("Paseo d&#39;Or 3"));
    ASSERT_TRUE(pulsar(f.Picture_Imprimir_Entradas));
    EXPECT_TRUE(visor().contains("Entradas: Marzo 2021"));
    EXPECT_TRUE(mensajes.vistos.empty());

    // A month without bookings: the lists empty, the print button stays.
    ASSERT_TRUE(escoger(f.Combo_Meses, "Mayo"));
    EXPECT_EQ(f.grid_salidas->model()->rowCount(), 1);
    EXPECT_EQ(f.grid_salidas->model()->index(0, 0).data().toString(), "");
    ASSERT_TRUE(pulsar_celda(f.grid_salidas, 0, 3));
    EXPECT_FALSE(f.Frame_Salidas->isVisible());
    EXPECT_TRUE(f.Command_Imprimir->isVisible());
}

// Both pages of the month show as rows painted as they come into sight. The combined
// page's screen waits disabled while its bar moves and is back once the page is written.
TEST_F(PantallasCalendarios, EntradasYSalidasSeVenComoFilasYLaPantallaEsperaMientrasSeEscriben)
{
    const qint64 cliente = nuevo_cliente("Ana", "Ruiz");
    for (int d = 1; d <= 3; ++d)
        nueva_reserva("alquilados", nueva_casa(QStringLiteral("S%1").arg(d), "Calle Sol"), cliente, dia(1, 2),
                      dia(d, 3));
    nueva_reserva("reservas", nueva_casa("E1", "Calle Sol"), cliente, dia(2, 3), dia(9, 3));
    auto& f = pantalla<Ficha_Entradas_Salidas>();
    elegir_mes(f, f.Combo_Meses, "Marzo", "2021");
    QVector<bool> habilitada;
    QObject::connect(f.ProgressBar1, &QProgressBar::valueChanged, &f, [&] { habilitada << f.isEnabled(); });
    struct Vista {
        bool tabla;
        QString texto;
        bool habilitada;
    };
    std::vector<Vista> vistas;
    for (int i = 0; i < 2; ++i)
        modal.pasos.push_back([&](QDialog& d) {
            auto& v = dynamic_cast<Visor&>(d);
            vistas.push_back({v.muestra_tabla(), v.texto(), f.isEnabled()});
            return int(QDialog::Rejected);
        });
    ASSERT_TRUE(pulsar(f.Command_Imprimir));
    EXPECT_FALSE(habilitada.isEmpty());
    EXPECT_FALSE(habilitada.contains(true));
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(f.ProgressBar1->isVisible());
    EXPECT_TRUE(f.Command_Imprimir->isVisible());
    ASSERT_TRUE(pulsar_celda(f.grid_entradas, 0, 3));
    ASSERT_TRUE(pulsar(f.Picture_Imprimir_Entradas));
    ASSERT_EQ(vistas.size(), 2u);
    for (const Vista& v : vistas) {
        EXPECT_TRUE(v.tabla);
        EXPECT_TRUE(v.habilitada);
    }
    // Three departures as rows, the arrival in the text after them; then the arrival alone.
    EXPECT_EQ(vistas[0].texto.count("Calle Sol"), 4) << vistas[0].texto.toStdString();
    EXPECT_TRUE(vistas[0].texto.contains("S3\tCalle Sol\tAna Ruiz\t01/02/2021\t03/03/2021"));
    EXPECT_TRUE(vistas[1].texto.contains("E1\tCalle Sol\tAna Ruiz\t02/03/2021\t09/03/2021"));
    EXPECT_TRUE(visor().contains("<strong>09/03/2021</strong>"));
    EXPECT_TRUE(mensajes.vistos.empty());
}

// A month whose two lists each run past a sheet, printed from the combined page: every
// booking of both lists reaches the paper, the departures first, and every sheet that
// holds a list's rows holds its title and header row above them.
TEST_F(PantallasCalendarios, LaPaginaDeEntradasYSalidasImprimeAmbasListasEnteras)
{
    const int salidas = 90, entradas = 75;
    {
        Transaccion t(conexion());
        const qint64 cliente = nuevo_cliente("Ana", "Ruiz");
        for (int i = 1; i <= salidas; ++i)
            nueva_reserva("alquilados", nueva_casa(QStringLiteral("S-%1").arg(i), "Calle Sol"), cliente, dia(1, 2),
                          dia(1 + i % 28, 3));
        for (int i = 1; i <= entradas; ++i)
            nueva_reserva("reservas", nueva_casa(QStringLiteral("E-%1").arg(i), "Calle Luna"), cliente,
                          dia(1 + i % 28, 3), dia(1, 5));
        t.confirmar();
    }
    auto& f = pantalla<Ficha_Entradas_Salidas>();
    elegir_mes(f, f.Combo_Meses, "Marzo", "2021");
    modal.pasos.push_back([](QDialog& d) {
        pulsar(dynamic_cast<Visor&>(d).Picture_Imprimir);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pulsar(f.Command_Imprimir));
    ASSERT_EQ(impresion.pdfs.size(), 1);
    const DocumentoPdf pdf = leer_pdf(impresion.pdfs[0]);
    ASSERT_GE(pdf.hojas, 4);
    const QString lineas = pdf.texto_lineas();
    QStringList faltan;
    for (int i = 1; i <= salidas; ++i)
        if (!lineas.contains(QStringLiteral(" S-%1 Calle Sol ").arg(i))) faltan << QStringLiteral("S-%1").arg(i);
    for (int i = 1; i <= entradas; ++i)
        if (!lineas.contains(QStringLiteral(" E-%1 Calle Luna ").arg(i))) faltan << QStringLiteral("E-%1").arg(i);
    EXPECT_TRUE(faltan.isEmpty()) << faltan.join(u' ').toStdString();
    const PalabraPdf* ultima_salida = pdf.palabra(QStringLiteral("S-%1").arg(salidas));
    const PalabraPdf* primera_entrada = pdf.palabra(QStringLiteral("E-1"));
    ASSERT_TRUE(ultima_salida && primera_entrada);
    EXPECT_TRUE(ultima_salida->hoja < primera_entrada->hoja
                || (ultima_salida->hoja == primera_entrada->hoja
                    && ultima_salida->caja.bottom() < primera_entrada->caja.top()));
    for (int h = 1; h <= pdf.hojas; ++h) {
        const QString hoja = pdf.texto_lineas(h);
        for (const auto& [titulo, calle] : {std::pair{"Salidas:", "Calle Sol"}, std::pair{"Entradas:", "Calle Luna"}}) {
            if (!hoja.contains(QString::fromUtf8(calle))) continue;
            const QVector<LineaPdf> filas = pdf.con(QString::fromUtf8(calle), h);
            const QVector<LineaPdf> titulos = pdf.con(QString::fromUtf8(titulo), h);
            const QVector<LineaPdf> cabeceras = pdf.con(QStringLiteral("Referencia Direccion Cliente"), h);
            ASSERT_EQ(titulos.size(), 1) << "hoja " << h << " " << titulo;
            ASSERT_FALSE(cabeceras.isEmpty()) << "hoja " << h;
            EXPECT_LT(titulos[0].caja.bottom(), filas.first().caja.top()) << "hoja " << h;
        }
    }
    EXPECT_EQ(pdf.solapes(), "");
    EXPECT_TRUE(mensajes.vistos.empty());
}

QString texto(const Resumen_Casas& f, int fila, int columna)
{
    return f.grid_grafico->model()->index(fila, columna).data().toString();
}

// The program's own colours while a test looks at what is drawn (black text on the
// header's colour), the test palette back afterwards.
struct PaletaDelPrograma {
    Paleta antes = g_paleta;
    PaletaDelPrograma() { establecer_paleta(); }
    ~PaletaDelPrograma() { g_paleta = antes; }
};

// Whether the name drawn in header section `s` reads whole, as the user sees it. The
// style clips a name to the section less its 2 px padding, so a cut name leaves just
// the padding blank; a whole one stands clear of it on both sides.
testing::AssertionResult nombre_entero(QHeaderView* cabecera, int s)
{
    const QImage imagen = cabecera->viewport()->grab().toImage();
    const qreal escala = imagen.devicePixelRatio();
    const int inicio = cabecera->sectionViewportPosition(s);
    // The section's last pixel column is its border line, its last row the bottom border.
    const int izquierda = qRound(inicio * escala);
    const int derecha = qRound((inicio + cabecera->sectionSize(s) - 1) * escala) - 1;
    const QColor fondo = color_de(g_paleta.color_resalte);
    const auto tinta = [&](int x) {
        for (int y = 0; y + escala < imagen.height(); ++y) {
            const QColor c = imagen.pixelColor(x, y);
            const int diferencia = std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green())
                                   + std::abs(c.blue() - fondo.blue());
            if (diferencia > 90) return true;
        }
        return false;
    };
    int primera = -1, ultima = -1;
    for (int x = izquierda; x <= derecha; ++x)
        if (tinta(x)) {
            if (primera < 0) primera = x;
            ultima = x;
        }
    if (primera < 0) return testing::AssertionFailure() << "nothing drawn in section " << s;
    const int relleno = qRound(2 * escala);
    if (primera - izquierda > relleno && derecha - ultima > relleno) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "section " << s << " spans " << izquierda << ".." << derecha << ", its text "
                                       << primera << ".." << ultima;
}

TEST_F(PantallasCalendarios, OcupacionAnualMarcaElAnioFinalDelAlquilerDeLaFila)
{
    const qint64 ana = nuevo_cliente("Ana", "Ruiz");
    const qint64 a = nueva_casa("A", "Calle Sol 1");
    const qint64 b = nueva_casa("B", "Calle Sol 1");
    nueva_reserva("alquilados", a, ana, dia(3, 3), dia(20, 10));
    nueva_reserva("alquilados", b, ana, dia(20, 11), dia(10, 2, 2022));

    const PaletaDelPrograma colores;
    auto& f = pantalla<Resumen_Casas>();
    f.show();
    EXPECT_EQ(f.windowTitle(), "Velmora - Ver Ocupación");
    ASSERT_EQ(f.grid_grafico->model()->rowCount(), 2);
    EXPECT_EQ(texto(f, 0, 3), "2021");
    EXPECT_EQ(texto(f, 1, 11), "---------2021");

    ASSERT_TRUE(pulsar_celda(f.grid_grafico, 1, 12));
    EXPECT_EQ(texto(f, 1, 1), "/////////");
    EXPECT_EQ(texto(f, 1, 2), "2022----");
    EXPECT_EQ(f.grid_grafico->model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(),
              color_de(g_paleta.color_cabecera));
    EXPECT_EQ(texto(f, 0, 1), ""); // the other row of the address is untouched

    // Every month's name reads whole in its header section, margins and padding
    // included (Septiembre, the widest), and every year mark in its column; the
    // addresses keep a column.
    const QFontMetrics celdas(f.grid_grafico->font());
    QHeaderView* cabecera = f.grid_grafico->horizontalHeader();
    for (int m = 1; m <= 12; ++m) {
        const int ancho = f.grid_grafico->columnWidth(m);
        EXPECT_GE(ancho, cabecera->sectionSizeHint(m)) << m;
        EXPECT_TRUE(nombre_entero(cabecera, m));
        for (int fila = 0; fila < 2; ++fila)
            if (!texto(f, fila, m).startsWith(u'|')) {
                EXPECT_GT(ancho, celdas.horizontalAdvance(texto(f, fila, m))) << m;
            }
    }
    EXPECT_GT(f.grid_grafico->columnWidth(0), 100);
    int total = 0;
    for (int c = 0; c <= 12; ++c) total += f.grid_grafico->columnWidth(c);
    EXPECT_LE(total, f.grid_grafico->viewport()->width()); // no sideways scrolling

    EXPECT_FALSE(f.Frame_Leyenda->isVisible());
    ASSERT_TRUE(pulsar(f.Command_Leyenda));
    EXPECT_TRUE(f.Frame_Leyenda->isVisible());
    // The legend's two grids show all their rows (4 and 3), each level with its explanation,
    // and every mark whole in its column ("--------AÑO"); the fills may run to the edge.
    EXPECT_EQ(f.grid_leyenda[0]->item(1, 0)->text(), QStringLiteral("--------AÑO"));
    for (int k : {0, 1}) {
        QTableWidget* g = f.grid_leyenda[k];
        const int margen = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        for (int fila = 0; fila < g->rowCount(); ++fila) {
            const QString t = g->item(fila, 0)->text();
            if (!t.startsWith(u'|') && !t.startsWith(u'/')) {
                EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(t) + margen, g->columnWidth(0)) << t.toStdString();
            }
        }
        EXPECT_EQ(g->rowCount(), k == 0 ? 4 : 3);
        EXPECT_FALSE(g->verticalScrollBar()->isVisible()) << k;
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << k;
        const int ultima = g->rowCount() - 1;
        EXPECT_LE(g->rowViewportPosition(ultima) + g->rowHeight(ultima), g->viewport()->height()) << k;
        EXPECT_GE(g->rowHeight(ultima), QFontMetrics(g->font()).height()) << k;
    }
    ASSERT_TRUE(pulsar(f.Picture_Cerrar));
    EXPECT_FALSE(f.Frame_Leyenda->isVisible());

    // The page shows as rows painted as they come into sight, the marked months on
    // their colour; the screen is back as it was once the preview opens.
    modal.abiertas.clear();
    bool tabla = false, marca = false, mientras_deshabilitada = false;
    QString mostrado;
    modal.pasos.push_back([&](QDialog& d) {
        auto& v = dynamic_cast<Visor&>(d);
        tabla = v.muestra_tabla();
        mostrado = v.texto();
        mientras_deshabilitada = !f.isEnabled();
        v.resize(1200, 900);
        const QImage imagen = v.grab().toImage();
        for (int y = 0; y < imagen.height() && !marca; ++y)
            for (int x = 0; x < imagen.width() && !marca; ++x)
                marca = imagen.pixelColor(x, y) == QColor(0x66, 0x9A, 0xCF);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pulsar(f.Command_Imprimir));
    EXPECT_EQ(modal.clases(), QStringList{"Visor"});
    EXPECT_TRUE(visor().contains("2022--"));
    EXPECT_TRUE(tabla);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Dirección\tEnero")));
    EXPECT_TRUE(mostrado.contains(QStringLiteral("2022--"))) << mostrado.toStdString();
    EXPECT_TRUE(marca);
    EXPECT_FALSE(mientras_deshabilitada);
    EXPECT_FALSE(f.ProgressBar1->isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(mensajes.vistos.empty());
}

// Whatever font the desktop gives the headers (a large one, or one set in pixels as
// some desktops set it), each month's header section holds its name whole.
TEST_F(PantallasCalendarios, OcupacionAnualMuestraCadaMesEnteroConCualquierLetra)
{
    struct LetraDelPrograma {
        QFont antes = QApplication::font();
        ~LetraDelPrograma() { QApplication::setFont(antes); }
    } guardada;
    const PaletaDelPrograma colores;
    for (const bool en_pixeles : {false, true}) {
        QFont letra = guardada.antes;
        if (en_pixeles) letra.setPixelSize(15);
        else letra.setPointSizeF(13);
        QApplication::setFont(letra);
        auto& f = pantalla<Resumen_Casas>();
        f.show();
        QHeaderView* cabecera = f.grid_grafico->horizontalHeader();
        for (int m = 1; m <= 12; ++m) {
            EXPECT_GE(f.grid_grafico->columnWidth(m), cabecera->sectionSizeHint(m))
                << m << (en_pixeles ? " px" : " pt");
            EXPECT_TRUE(nombre_entero(cabecera, m)) << (en_pixeles ? " px" : " pt");
        }
        EXPECT_GT(f.grid_grafico->columnWidth(0), 60);
        delete ranura_pantalla<Resumen_Casas>().data();
    }
}

} // namespace
} // namespace velmora
