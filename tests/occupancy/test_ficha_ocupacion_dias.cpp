// The day-occupancy screen driven as the user drives it: choosing the month, booking two
// free days through the booking screen, and the details panel of a half day.
#include "bookings/ficha_alquilar.h"
#include "core/grid.h"
#include "core/registro_pantallas.h"
#include "core/registro_paradas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_reservas.h"
#include "occupancy/ficha_ocupacion_dias.h"
#include "occupancy/ocupacion_dias_datos.h"
#include "occupancy/ocupacion_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace prueba;

QDate dia(int d, int m, int a = 2021) { return QDate(a, m, d); }

class PantallaOcupacion : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        ana = nuevo_cliente("Ana", "Ruiz");
        luis = nuevo_cliente("Luis", "Gil");
        // Two properties at one address: the grid hands the property over by id.
        nueva_casa({{"direccion_casa", "Calle Sol 1"}, {"referencia", "A"}, {"modo", "Temporada"}});
        casa = nueva_casa({{"direccion_casa", "Calle Sol 1"}, {"referencia", "B"}, {"modo", "Temporada"}});
    }
    Ficha_Ocupacion_Dias& abrir_marzo()
    {
        auto& f = pantalla<Ficha_Ocupacion_Dias>();
        f.show();                      // loads it, as the menu's opening does
        escoger(f.Combo_Mes, "Marzo"); // builds March of this year
        escoger(f.Combo_Año, "2021");
        EXPECT_TRUE(mensajes.vistos.empty());
        return f;
    }
    // Grid row of the chosen month of the property at position k.
    static int fila_marzo(int k) { return 3 * k + 1; }

    qint64 ana = 0, luis = 0, casa = 0;
};

TEST_F(PantallaOcupacion, SeAbreDesdeElMenuYConstruyeElMesElegido)
{
    registrar_pantallas_ocupacion();
    EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Ocupacion_Dias"), nullptr));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Ocupacion_Dias"});

    auto& f = pantalla<Ficha_Ocupacion_Dias>();
    f.show();
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Velmora - Calendario de Ocupación por Días (Alquileres por Temporadas)"));
    EXPECT_EQ(f.Combo_Año->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f.modelo().rowCount(), 1); // the placeholder row
    EXPECT_FALSE(f.Frame_Detalles->isVisible());

    // A year chosen while no month is: the month is asked for, nothing is built.
    escoger(f.Combo_Año, "2021");
    EXPECT_EQ(mensajes.textos(), QStringList{"Debes seleccionar primero el mes"});
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
    EXPECT_EQ(f.Label_Mes_Inicio->text(), QStringLiteral("Seleccione el Mes..."));

    nueva_reserva("reservas", casa, ana, dia(20, 3), dia(10, 5));
    escoger(f.Combo_Mes, "Marzo");
    EXPECT_EQ(f.Label_Mes_Inicio->text(), QStringLiteral("Marzo / Abril"));
    ASSERT_EQ(f.modelo().rowCount(), 6);
    const QAbstractItemModel* m = f.grid_ocupacion->model();
    EXPECT_EQ(m->index(3, 0).data().toString(), QStringLiteral("Calle Sol 1 Ref: B"));
    EXPECT_EQ(m->index(4, 0).data().toString(), QStringLiteral("Marzo-2021"));
    EXPECT_EQ(m->index(5, 0).data().toString(), QStringLiteral("Abril-2021"));
    EXPECT_EQ(m->index(5, 31).data().toString(), QString());
    EXPECT_EQ(m->index(4, 32).data().toString(), QString::number(casa));
    EXPECT_EQ(m->index(4, 20).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 128));
    EXPECT_FALSE(m->index(4, 20).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(m->index(4, 19).data(Qt::BackgroundRole).value<QColor>(), QColor(61, 236, 7));
    EXPECT_TRUE(f.grid_ocupacion->isVisible());
    EXPECT_FALSE(f.Picture_Ocupacion->isVisible());
}

// Each arrow key in the month box builds the next month and leaves the focus in the box,
// so that the next key steps the month again, not the grid's selection.
TEST_F(PantallaOcupacion, LasFlechasEnElMesConstruyenMesTrasMesSinPerderElFoco)
{
    auto& f = pantalla<Ficha_Ocupacion_Dias>();
    f.show();
    escoger(f.Combo_Año, "2021");
    escoger(f.Combo_Mes, "Marzo");
    mensajes.vistos.clear();
    ASSERT_TRUE(tecla(f.Combo_Mes, Qt::Key_Down));
    EXPECT_EQ(f.Combo_Mes->currentText(), "Abril");
    // The next key goes where the focus is, as the user's does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(f.Combo_Mes->currentText(), "Mayo");
    EXPECT_EQ(f.Label_Mes_Inicio->text(), "Mayo / Junio");
    EXPECT_TRUE(mensajes.vistos.empty());
}

// Every message the booking panel's line may show is read whole at the label's font, bold
// or not: its lines, wrapped at the label's width, are no taller than the label. The
// error of a departure before the arrival comes on the road the user takes.
TEST_F(PantallaOcupacion, CadaAvisoDelPanelDeReservasCabeEnteroEnSuEtiqueta)
{
    auto& f = abrir_marzo();
    const int fila = fila_marzo(1);
    ASSERT_TRUE(pulsar_celda(f.grid_ocupacion, fila, 14));
    ASSERT_TRUE(pulsar_celda(f.grid_ocupacion, fila, 10));
    ASSERT_EQ(f.Label_Reserva->text(), texto_error_orden_fechas);
    QLabel& l = *f.Label_Reserva;
    const QRect dentro = l.contentsRect();
    for (const QString& aviso : avisos_eleccion()) {
        for (const bool negrita : {false, true}) {
            QFont letra = l.font();
            letra.setBold(negrita);
            const QRect partido = QFontMetrics(letra).boundingRect(QRect(0, 0, dentro.width(), 10000), Qt::TextWordWrap,
                                                                   aviso);
            EXPECT_LE(partido.height(), dentro.height()) << aviso.toStdString() << (negrita ? " bold" : "");
        }
    }
    // Still above the dates it tells about.
    EXPECT_LE(l.geometry().bottom(), f.Label_Fecha_Desde_R->geometry().top());
}

TEST_F(PantallaOcupacion, DosDiasLibresSeReservanEnLaPantallaDeReservasYSeVenAlActualizar)
{
    auto& f = abrir_marzo();
    const int fila = fila_marzo(1);
    ASSERT_TRUE(pulsar_celda(f.grid_ocupacion, fila, 5));
    EXPECT_TRUE(f.Frame_Reservar->isVisible());
    EXPECT_EQ(f.Label_Fecha_Desde_R->text(), QStringLiteral("Fecha Desde: 5/3/2021"));
    EXPECT_FALSE(f.Command_Añadir->isVisible());
    // The same day again is no stay.
    pulsar_celda(f.grid_ocupacion, fila, 5);
    EXPECT_EQ(f.Label_Reserva->text(),
              QStringLiteral("Ocurrió un Error: La fecha de salida debe ser superior a la de entrada."));
    EXPECT_TRUE(f.Label_Reserva->font().bold());
    EXPECT_FALSE(f.Label_Fecha_Desde_R->isVisible());
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join("|").toStdString();

    pulsar_celda(f.grid_ocupacion, fila, 5);
    pulsar_celda(f.grid_ocupacion, fila, 9);
    EXPECT_EQ(f.Label_Fecha_Hasta_R->text(), QStringLiteral("Fecha Hasta: 9/3/2021"));
    ASSERT_TRUE(f.Command_Añadir->isVisible());
    // A click on the title row leaves the property of the days chosen.
    pulsar_celda(f.grid_ocupacion, fila - 1, 3);

    g_reservas.id_alquiler_edicion = QStringLiteral("77"); // left by an earlier edit
    bool visto = false;
    modal.pasos.push_back([&](QDialog& d) {
        auto& a = static_cast<Ficha_Alquilar&>(d);
        visto = true;
        EXPECT_EQ(a.Combo_Casa->currentData().toLongLong(), casa);
        EXPECT_EQ(a.Text_Fecha[0]->text(), QStringLiteral("05/03/2021"));
        EXPECT_EQ(a.Text_Fecha[1]->text(), QStringLiteral("09/03/2021"));
        EXPECT_TRUE(a.Command_Reservar->isEnabled());
        EXPECT_TRUE(a.Command_Alquilar->isEnabled());
        EXPECT_EQ(g_reservas.alquilar_desde_ocupacion, -1);
        EXPECT_EQ(g_reservas.id_alquiler_edicion, QStringLiteral("0"));
        tecla(a.Combo_Clientes, Qt::Key_Down);
        pulsar(a.Command_Reservar);
        return 0;
    });
    // The property's address for the booking screen is read beside the windows.
    QStringList disco;
    vigilar_disco([&](const QString& l) { disco << l; });
    const bool pulsado = pulsar(f.Command_Añadir);
    dejar_de_vigilar_disco();
    ASSERT_TRUE(pulsado);
    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    EXPECT_TRUE(visto);
    EXPECT_EQ(g_reservas.alquilar_desde_ocupacion, 0);
    const Consulta r = abrir_consulta("select id_casa, fecha_desde, fecha_hasta from reservas");
    ASSERT_EQ(r.total(), 1);
    EXPECT_EQ(r.entero("id_casa"), casa);
    EXPECT_EQ(r.fecha("fecha_desde"), dia(5, 3));
    EXPECT_EQ(r.fecha("fecha_hasta"), dia(9, 3));

    // Nothing shows until the grid is built again.
    const QAbstractItemModel* m = f.grid_ocupacion->model();
    EXPECT_TRUE(m->index(fila, 5).data(Qt::DecorationRole).isNull());
    ASSERT_TRUE(pulsar(f.Actualizar));
    EXPECT_FALSE(m->index(fila, 5).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(m->index(fila, 7).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 128));
    EXPECT_EQ(m->index(fila, 7).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
}

// A client's name of one word far longer than the panel is broken or cut with its end
// marked, as on paper: the caption "CLIENTE:" always shows, every line the label shows
// fits in it, and the whole text is its tooltip. A short name stays on one line.
TEST_F(PantallaOcupacion, UnNombreDeUnaPalabraLargaNoTapaElRotuloCliente)
{
    const QString palabra = QStringLiteral("Nombre") + QString(250, u'x');
    const qint64 largo = nuevo_cliente(palabra, QStringLiteral("Apellido"));
    nueva_reserva("reservas", casa, largo, dia(5, 3), dia(12, 3));
    nueva_reserva("alquilados", casa, luis, dia(12, 3), dia(20, 3));
    auto& f = abrir_marzo();
    ASSERT_TRUE(pulsar_celda(f.grid_ocupacion, fila_marzo(1), 12));
    ASSERT_TRUE(f.Frame_Detalles->isVisible());
    QLabel* l = f.Label_Cliente_Entrada;
    const QStringList lineas = l->text().split(u'\n');
    const QFontMetrics medida(l->font());
    const QRect caja = l->contentsRect();
    EXPECT_TRUE(lineas.front().startsWith(QStringLiteral("CLIENTE:"))) << l->text().toStdString();
    EXPECT_LE(int(lineas.size()) * medida.lineSpacing(), caja.height()) << l->text().toStdString();
    for (const QString& linea : lineas) EXPECT_LE(medida.horizontalAdvance(linea), caja.width()) << linea.toStdString();
    EXPECT_TRUE(lineas.back().endsWith(u'…')) << l->text().toStdString();
    EXPECT_TRUE(lineas.join(QString()).contains(QStringLiteral("Nombrexx")));
    // Whole, in lines the tooltip breaks it into (the word is wider than a tooltip's line).
    EXPECT_EQ(QString(l->toolTip()).remove(u'\n'), QStringLiteral("CLIENTE: %1 Apellido").arg(palabra));
    EXPECT_EQ(f.Label_Cliente_Salida->text(), QStringLiteral("CLIENTE: Luis Gil"));
    EXPECT_EQ(f.Label_Cliente_Salida->toolTip(), QString());
}

TEST_F(PantallaOcupacion, UnMedioDiaMuestraSusReservasYLasAbreOBorra)
{
    const qint64 sale = nueva_reserva("reservas", casa, ana, dia(5, 3), dia(12, 3));
    const qint64 llega = nueva_reserva("alquilados", casa, luis, dia(12, 3), dia(20, 3));
    const qint64 sin_cliente = nueva_reserva("reservas", casa, 0, dia(25, 3), dia(28, 3));
    auto& f = abrir_marzo();
    const int fila = fila_marzo(1);

    // The clients' names are read beside the windows.
    QStringList disco;
    vigilar_disco([&](const QString& l) { disco << l; });
    const bool pulsada = pulsar_celda(f.grid_ocupacion, fila, 12);
    dejar_de_vigilar_disco();
    ASSERT_TRUE(pulsada);
    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    ASSERT_TRUE(f.Frame_Detalles->isVisible());
    EXPECT_FALSE(f.Frame_Reservar->isVisible());
    EXPECT_EQ(f.Label_Fecha_Entrada->text(), QStringLiteral("Fecha Entrada: 05/03/2021"));
    EXPECT_EQ(f.Label_Entrada_Salida->text(), QStringLiteral("Fecha Salida: 12/03/2021"));
    EXPECT_EQ(f.Label_Cliente_Entrada->text(), QStringLiteral("CLIENTE: Ana Ruiz"));
    EXPECT_EQ(f.Command_Cancelar_Entrada->toolTip(), QStringLiteral("Eliminar Reserva"));
    EXPECT_EQ(f.Label_id_Entrada->text(), QString::number(sale));
    ASSERT_TRUE(f.Picture_Reserva_Salida->isVisible());
    EXPECT_EQ(f.Label_Cliente_Salida->text(), QStringLiteral("CLIENTE: Luis Gil"));
    EXPECT_EQ(f.Command_Cancelar_Salida->toolTip(), QStringLiteral("Eliminar Alquiler"));
    // The clicked half day is the new arrival day.
    EXPECT_EQ(f.eleccion().desde, dia(12, 3));

    // "Modificar" below opens the rental, "Cliente" above Ana's card.
    pulsar(f.Picture_Reserva_Salida);
    pulsar(f.Picture_Cliente_Entrada);
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Alquilar", "Ficha_Clientes"}));
    EXPECT_EQ(g_reservas.id_alquiler_modificar, QString::number(llega));

    // Deleting the rental asks first.
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Cancelar_Salida);
    EXPECT_EQ(filas("alquilados"), 1);
    mensajes.responder({Respuesta::Si});
    pulsar(f.Command_Cancelar_Salida);
    EXPECT_EQ(filas("alquilados"), 0);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El Alquiler ha sido elimiando correctamente."));

    // A booking without a client: nothing of Ana's stays behind in the panel.
    mensajes.vistos.clear();
    modal.abiertas.clear();
    ASSERT_TRUE(pulsar_celda(f.grid_ocupacion, fila, 25));
    EXPECT_EQ(f.Label_id_Entrada->text(), QString::number(sin_cliente));
    EXPECT_TRUE(f.Label_IdCliente_Entrada->text().isEmpty());
    EXPECT_EQ(f.Label_Cliente_Entrada->text(), QStringLiteral("CLIENTE: No Encontrado"));
    EXPECT_FALSE(f.Picture_Reserva_Salida->isVisible());
    pulsar(f.Picture_Cliente_Entrada);
    EXPECT_TRUE(modal.abiertas.empty());

    // A double click on the title row opens the card of its property.
    modal.abiertas.clear();
    doble_pulsar_celda(f.grid_ocupacion, fila - 1, 0);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Propietario"});
    EXPECT_EQ(g_casas.id_casa_actual, QString::number(casa));
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

using namespace prueba;

TEST_F(PantallaOcupacion, LosPanelesOcupanElAnchoQueDejaLaRejillaYEscCierra)
{
    auto& f = pantalla<Ficha_Ocupacion_Dias>();
    f.show();
    f.resize(1400, 800);
    QWidget* cuerpo = f.grid_ocupacion->parentWidget();
    const int W = cuerpo->width() * 15, H = cuerpo->height() * 15;
    EXPECT_EQ(W, 1400 * 15);
    const int D = W - 11085 - 350;
    EXPECT_EQ(f.Label_Titulo->width(), px(W));
    EXPECT_EQ(f.grid_ocupacion->height(), px(H - 2000));
    EXPECT_EQ(f.Frame_Detalles->width(), px(D));
    EXPECT_EQ(f.Frame_Reservar->width(), px(D));
    EXPECT_EQ(f.Command_Cancelar_Entrada->x(), px(D - 630 - 50));
    EXPECT_EQ(f.Picture_Cliente_Salida->x(), px(D / 2 - 1560));
    EXPECT_EQ(f.Picture_Reserva_Salida->x(),
              f.Picture_Cliente_Salida->x() + f.Picture_Cliente_Salida->width() + px(150));
    EXPECT_EQ(f.Picture_AlquilarReservar->x(), px(W - 135 * 15 - 300));
    EXPECT_EQ(f.Command_Añadir->x(), px(D / 2 - 1575));
    EXPECT_EQ(f.grid_ocupacion->x(), px(15));

    ASSERT_TRUE(tecla(f.grid_ocupacion, Qt::Key_Escape));
    EXPECT_FALSE(f.isVisible());
}

// The month and year captions stand clear of the boxes beside them: the text of each
// caption keeps a gap from the box on its left and from its own box, and the month box
// still shows its longest month whole.
TEST_F(PantallaOcupacion, LosRotulosDelMesYDelAnioNoTocanLasListas)
{
    auto& f = pantalla<Ficha_Ocupacion_Dias>();
    f.show();
    const auto texto = [](const QLabel* l) {
        const int ancho = l->fontMetrics().horizontalAdvance(l->text());
        const QRect r = l->contentsRect();
        const int izquierda = l->alignment() & Qt::AlignRight     ? r.right() + 1 - ancho
                              : l->alignment() & Qt::AlignHCenter ? r.left() + (r.width() - ancho) / 2
                                                                  : r.left();
        return std::pair{l->x() + izquierda, l->x() + izquierda + ancho};
    };
    const struct {
        QWidget* antes;
        QLabel* rotulo;
        QWidget* lista;
    } casos[] = {{f.Label_Alquilada, f.Label_Mes, f.Combo_Mes}, {f.Combo_Mes, f.Label_Año, f.Combo_Año}};
    for (const auto& c : casos) {
        const auto [desde, hasta] = texto(c.rotulo);
        EXPECT_GE(desde - (c.antes->x() + c.antes->width()), 4) << c.rotulo->objectName().toStdString();
        EXPECT_GE(c.lista->x() - hasta, 4) << c.rotulo->objectName().toStdString();
        EXPECT_LE(hasta, c.rotulo->x() + c.rotulo->width()) << c.rotulo->objectName().toStdString();
    }
    const int mes = f.Combo_Mes->findText("Septiembre");
    ASSERT_GE(mes, 0);
    f.Combo_Mes->setCurrentIndex(mes);
    QStyleOptionComboBox o;
    o.initFrom(f.Combo_Mes);
    const QRect campo = f.Combo_Mes->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField,
                                                             f.Combo_Mes);
    EXPECT_GE(campo.width(), f.Combo_Mes->fontMetrics().horizontalAdvance("Septiembre"));
}

TEST_F(PantallaOcupacion, UnDobleClicEnUnDiaOcultaLosPaneles)
{
    auto& f = abrir_marzo();
    ASSERT_TRUE(doble_pulsar_celda(f.grid_ocupacion, fila_marzo(1), 5));
    EXPECT_EQ(f.eleccion().desde, dia(5, 3));   // the click of the first press chose it
    EXPECT_FALSE(f.eleccion().hasta.isValid()); // the release after the double click is no second click
    EXPECT_FALSE(f.Frame_Reservar->isVisible());
    EXPECT_FALSE(f.Picture_AlquilarReservar->isVisible());
    EXPECT_TRUE(modal.abiertas.empty());
    // A typed year that is no year is refused.
    f.Combo_Año->setEditText(QStringLiteral("20x1"));
    pulsar(f.Actualizar);
    EXPECT_EQ(mensajes.textos(), QStringList{"Debe seleccionar el año"});
}

// Each property's title row stands taller, one band across the label and the days, above
// its two month rows, build after build: each row lies where the grid draws it.
TEST_F(PantallaOcupacion, CadaCasaTieneSuFilaDeTituloAltaDeLadoALado)
{
    auto& f = abrir_marzo();
    nueva_casa({{"direccion_casa", "Calle Luna 2"}, {"referencia", "C"}, {"modo", "Temporada"}});
    pulsar(f.Actualizar);
    const QTableView* g = f.grid_ocupacion;
    ASSERT_EQ(f.modelo().rowCount(), 9);
    const int titulo = px(360), mes = g->verticalHeader()->defaultSectionSize();
    ASSERT_NE(titulo, mes);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int r = 3 * k, arriba = k * (titulo + 2 * mes);
        EXPECT_EQ(g->rowHeight(r), titulo);
        EXPECT_EQ(g->columnSpan(r, 0), ModeloOcupacion::COLUMNA_ID);
        EXPECT_EQ(g->rowSpan(r, 0), 1);
        EXPECT_EQ(g->rowViewportPosition(r), arriba);
        for (int m = 1; m <= 2; ++m) {
            EXPECT_EQ(g->rowHeight(r + m), mes);
            EXPECT_EQ(g->columnSpan(r + m, 0), 1);
            EXPECT_EQ(g->rowAt(arriba + titulo + (m - 1) * mes + mes / 2), r + m);
        }
    }
}

// A separator stored in an address is a blank in its title row, which draws as the same
// address with blanks does: never cut before the reference, with a box or two words run
// together. The stored address stays as it is.
TEST_F(PantallaOcupacion, UnSeparadorGuardadoSeVeComoUnBlancoEnLaFilaDeTitulo)
{
    auto& f = abrir_marzo();
    const QTableView* g = f.grid_ocupacion;
    // The title row of `casa`, wherever its address puts it.
    auto poner = [&](const QString& direccion) {
        conexion().ejecutar(QStringLiteral("update casas set direccion_casa = ? where id = ?"), {direccion, casa});
        pulsar(f.Actualizar);
        for (int fila = 0; fila < g->model()->rowCount(); fila += 3) {
            const QModelIndex i = g->model()->index(fila, 0);
            if (i.data().toString().endsWith(QStringLiteral(" Ref: B")))
                return std::pair{g->viewport()->grab(g->visualRect(i)).toImage(), i.data().toString()};
        }
        return std::pair{QImage(), QString()};
    };
    const auto [limpia, texto_limpio] = poner(QStringLiteral("Calle Sol 1 bis"));
    ASSERT_EQ(texto_limpio, QStringLiteral("Calle Sol 1 bis Ref: B"));
    const auto& separadores = prueba::separadores_guardados();
    for (const auto& [nombre, s] : separadores) {
        const QString guardada = QStringLiteral("Calle Sol 1") + s + QStringLiteral("bis");
        const auto [imagen, texto] = poner(guardada);
        EXPECT_EQ(imagen, limpia) << nombre;
        EXPECT_EQ(texto, guardada + QStringLiteral(" Ref: B")) << nombre;
    }
}

// "Restablecer" turns the picture button's face orange, the button turns it green again
// ("Añadir Nuevo"), on every opening of the screen.
TEST_F(PantallaOcupacion, ElBotonDeImagenCambiaDeCaraCadaVez)
{
    const QColor naranja(252, 214, 170), verde(214, 240, 200);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        auto& f = abrir_marzo();
        auto cara = [&] { return f.Picture_AlquilarReservar->icon().pixmap(135, 26).toImage().pixelColor(67, 13); };
        EXPECT_EQ(cara(), verde);
        pulsar_celda(f.grid_ocupacion, fila_marzo(0), 5);
        pulsar_celda(f.grid_ocupacion, fila_marzo(0), 9);
        ASSERT_TRUE(pulsar(f.Command_Restablecer));
        EXPECT_EQ(f.Picture_AlquilarReservar->toolTip(), QStringLiteral("Restablecer"));
        EXPECT_EQ(cara(), naranja);
        ASSERT_TRUE(pulsar(f.Picture_AlquilarReservar));
        EXPECT_EQ(f.Picture_AlquilarReservar->toolTip(), QStringLiteral("Añadir Nuevo"));
        EXPECT_EQ(cara(), verde);
        f.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(existe<Ficha_Ocupacion_Dias>());
    }
}

TEST_F(PantallaOcupacion, AntesDeElegirElMesLosDiasSeVenEnterosEnSusColumnas)
{
    auto& f = pantalla<Ficha_Ocupacion_Dias>();
    f.show();
    QAbstractItemModel* m = f.grid_ocupacion->model();
    const QFontMetrics medida(f.grid_ocupacion->font());
    for (int dia : {1, 10, 28, 31}) {
        SCOPED_TRACE(dia);
        const QModelIndex i = m->index(0, dia);
        EXPECT_EQ(i.data().toString(), QString::number(dia));
        // Drawn whole on the cell, like the days of a built month (no margins to elide into).
        EXPECT_TRUE(i.data(Qt::UserRole).toBool());
        EXPECT_GE(f.grid_ocupacion->columnWidth(dia), medida.horizontalAdvance(QString::number(dia)));
    }
}

} // namespace
} // namespace velmora
