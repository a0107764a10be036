// The main window: start-up, menus and their captions, toolbar presets and tips,
// badges, activation and the quick search by reference.

#include "core/espera_otro_puesto.h"
#include "core/pantalla.h"
#include "core/registro_paradas.h"
#include "data/ajustes_programa.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "main_window/principal.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include "core/lista.h"
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <optional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class VentanaPrincipal : public EntornoPrueba {};

// Every entry of a menu, in order, as "objectName=caption" ("-" for separators, "!" before a hidden one).
QStringList entradas(const QMenu* menu)
{
    QStringList r;
    // The visibility mark comes before the name and the separator mark after the equals sign, so
    // both can be read in one string. A hidden entry gives "!Boton_Clientes_7=Imprimir Agenda" and
    // a separator gives "Boton_Casas_3=-"; a separator's own text is never used.
    for (QAction* a : menu->actions())
        r << (a->isVisible() ? QString() : QStringLiteral("!")) + a->objectName() + u'='
                 + (a->isSeparator() ? QStringLiteral("-") : a->text());
    return r;
}

TEST_F(VentanaPrincipal, CadaMenuTieneSusEntradasConSusTitulos)
{
    Principal p;
    QStringList superiores;
    // The bar is a QMenuBar, not a QMenu, so entradas cannot read it and the same format is built
    // here without the separator case. The hidden fifth button has no caption, which leaves
    // "!Boton_Menu_4=" with nothing after the sign.
    for (QAction* a : p.menuBar()->actions())
        superiores << (a->isVisible() ? QString() : QStringLiteral("!")) + a->objectName() + u'=' + a->text();
    EXPECT_EQ(superiores, (QStringList{"Boton_Menu_0=Inmuebles", "Boton_Menu_1=Clientes",
                                       "Boton_Menu_2=Alquilar / Reservar", "Boton_Menu_3=Gestionar Pagos",
                                       "!Boton_Menu_4=", "Boton_Menu_5=Opciones", "Boton_Menu_6=Salir"}));

    // Lists are compared whole, so a missing, extra or moved entry fails as much as a changed
    // caption. The numbers belong to the object names and not to the positions: Boton_Alquilar has
    // no number 6, so Boton_Alquilar_7 is the seventh entry, at index 6.
    const std::vector<std::pair<const char*, QStringList>> menus = {
        {"Boton_Casas",
         {"Boton_Casas_0=Añadir Inmueble",
          "Boton_Casas_1=Listado de Inmuebles",
          "Boton_Casas_2=Desactivar Inmuebles",
          "Boton_Casas_3=-",
          "Boton_Casas_4=Historial Inmuebles",
          "Boton_Casas_5=-",
          "Boton_Casas_6=Ver Ocupación (Anual)",
          "Boton_Casas_7=Ver Ocupación (Por Días)",
          "Boton_Casas_8=Inmuebles Disponibles",
          "Boton_Casas_9=Inmuebles Disponibles (Por Fecha)",
          "Boton_Casas_10=-",
          "Boton_Casas_11=Entradas y Salidas",
          "Boton_Casas_12=Calendario de Entradas y Salidas",
          "Boton_Casas_13=-",
          "Boton_Casas_14=Escaparate",
          "Boton_Casas_15=-",
          "Boton_Casas_16=Inventario",
          "Boton_Casas_17=-",
          "Boton_Casas_18=Gastos Generales",
          "Boton_Casas_19=Balance - Ganancias/Gastos Propietario",
          "Boton_Casas_20=-",
          "Boton_Casas_21=Contratos",
          "Boton_Casas_22=-",
          "Boton_Casas_23=Imprimir"}},
        {"Boton_Contratos",
         {"Boton_Contratos_0=Plantillas", "Boton_Contratos_1=Generar Contrato", "Boton_Contratos_2=Listados"}},
        {"Menu_Imprimir", {"Abrir_Ficha=Ficha para Rellenar"}},
        {"Boton_Clientes",
         {"Boton_Clientes_0=Añadir Clientes", "Boton_Clientes_1=-", "Boton_Clientes_2=Ver / Modificar",
          "Boton_Clientes_3=-", "Boton_Clientes_4=Agenda de Citas", "Boton_Clientes_5=Listado de Citas",
          "Boton_Clientes_6=Calendario de Citas", "!Boton_Clientes_7=Imprimir Agenda", "Boton_Clientes_8=-",
          "Boton_Clientes_9=Llamadas", "Boton_Clientes_10=-", "Boton_Clientes_11=Buscador de Viviendas"}},
        {"Boton_Alquilar",
         {"Boton_Alquilar_0=Añadir Alquiler / Reserva", "Boton_Alquilar_1=-", "Boton_Alquilar_2=Listado de Alquileres",
          "Boton_Alquilar_3=Listado de Reservas", "Boton_Alquilar_4=Gráfico de Salidas", "Boton_Alquilar_5=-",
          "Boton_Alquilar_7=Historico Alquilados", "Boton_Alquilar_8=Historico Reservas", "Boton_Alquilar_9=-",
          "Listado_Casas_Alquiladas=Listado de Inmuebles Alquilados"}},
        {"Boton_Pagos",
         {"Boton_Pagos_0=Asignar Pagos Clientes", "!Boton_Pagos_1=Modificar Pagos Clientes",
          "Boton_Pagos_2=Listado de Pagos Clientes", "Boton_Pagos_3=Detalles", "Boton_Pagos_4=-",
          "Boton_Pagos_5=Asignar Pagos Propietarios", "!Boton_Pagos_6=Modificar Pagos Propietarios",
          "Boton_Pagos_7=Listado Pagos Propietarios", "Boton_Pagos_8=Detalles", "Boton_Pagos_9=-",
          "Boton_Pagos_10=Remesas - Adeudos Directos (SEPA)", "Boton_Pagos_11=Remesas de Recibos (Norma 19)",
          "Boton_Pagos_12=-", "Boton_Pagos_13=Ganancias Obtenidas", "Boton_Pagos_14=-",
          "Boton_Pagos_15=Eliminar Históricos"}},
        {"Menu_Opciones",
         {"Menu_Opciones_0=Datos Empresa", "Menu_Opciones_1=-", "Menu_Opciones_2=Configuración Red",
          "Menu_Opciones_3=-", "Menu_Opciones_4=Configuración General", "Menu_Opciones_5=-",
          "Menu_Opciones_6=Teléfonos de Interés", "Menu_Opciones_7=-", "Menu_Opciones_8=Software Tarvessa / Velmora"}},
    };
    for (const auto& [nombre, esperadas] : menus) {
        // findChild searches all descendants by object name, so submenus such as Boton_Contratos
        // are found in the same way as the top menus.
        const QMenu* m = p.findChild<QMenu*>(QString::fromLatin1(nombre));
        // A null menu would be dereferenced inside entradas, so a name that is not found has to
        // end the test here.
        ASSERT_NE(m, nullptr) << nombre;
        EXPECT_EQ(entradas(m), esperadas) << nombre;
    }
    // The pop-up menu is reached through its member and only its captions are compared; its action
    // names are checked where its enabled actions are listed.
    const QMenu* emergente = p.Menu;
    EXPECT_EQ(emergente->title(), QStringLiteral("Menu Alquileres"));
    QStringList textos;
    for (QAction* a : emergente->actions()) textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(textos,
              (QStringList{"Ver Inmueble", "-", "Ver Cliente", "-", "Ver Alquiler / Reserva", "-", "Imprimir"}));
}

TEST_F(VentanaPrincipal, SoloFuncionanLasEntradasCuyaPantallaExiste)
{
    // The opener does nothing because no entry is pressed in this test: having one is enough for
    // the entry to be offered.
    PantallaSustituta con_historico(destinos::historico_alquilados, [](QWidget*) {});
    // Screens not registered: their entries are greyed.
    PantallaSustituta sin_grafico(QStringLiteral("Ficha_Alquileres_Detallado"));
    PantallaSustituta sin_busqueda(QStringLiteral("Ficha_Buscar_Alquileres"));
    Principal p;
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Alquilar"), 7)->isEnabled());
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Abrir_Ficha"), 0)->isEnabled());
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Listado_Casas_Alquiladas"), 0)->isEnabled());
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Menu_Opciones"), 8)->isEnabled());
    EXPECT_TRUE(p.findChild<QAction*>(QStringLiteral("Boton_Menu_6"))->isEnabled());
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Casas"), 0)->isEnabled());
    // The pictures on the bar carry their state in a dynamic property. A property that was never
    // set reads as false, so this also fails if the window stops setting it.
    EXPECT_TRUE(p.Picture_Casas->property("activa").toBool());
    for (int i : {0, 2, 4, 6}) EXPECT_TRUE(p.entrada_menu(QStringLiteral("Menu_Opciones"), i)->isEnabled()) << i;
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Pagos"), 15)->isEnabled());
    for (int i : {0, 2, 3}) EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Alquilar"), i)->isEnabled()) << i;
    EXPECT_TRUE(p.Picture_Alquilar->property("activa").toBool());
    for (int i : {6, 7, 11, 12}) EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Casas"), i)->isEnabled()) << i;
    EXPECT_TRUE(p.Picture_EntradasSalidas->property("activa").toBool());
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Casas"), 4)->isEnabled()); // Historial Inmuebles
    // Screens not registered.
    EXPECT_FALSE(p.entrada_menu(QStringLiteral("Boton_Alquilar"), 4)->isEnabled());
    EXPECT_FALSE(p.entrada_menu(QStringLiteral("Boton_Casas"), 9)->isEnabled());
    // A submenu is greyed through its menuAction, the action that stands for it in the parent
    // menu, and not through the QMenu itself.
    EXPECT_TRUE(p.findChild<QMenu*>(QStringLiteral("Boton_Contratos"))->menuAction()->isEnabled());
    EXPECT_TRUE(p.findChild<QMenu*>(QStringLiteral("Menu_Imprimir"))->menuAction()->isEnabled());
    // A submenu whose every entry is greyed is greyed too.
    PantallaSustituta sin_plantillas(QStringLiteral("Ficha_Plantillas_Contratos"));
    PantallaSustituta sin_generar(QStringLiteral("Ficha_Contratos"));
    PantallaSustituta sin_listados(QStringLiteral("Ficha_Listados_Contratos"));
    // Contract entries 0, 1 and 2 have all lost their screens by now, and those three are the
    // whole submenu. A second window is built to see the change; nothing is claimed here about p,
    // which was built while those screens were registered.
    Principal q;
    EXPECT_FALSE(q.findChild<QMenu*>(QStringLiteral("Boton_Contratos"))->menuAction()->isEnabled());
}

TEST_F(VentanaPrincipal, LasAccionesDelMenuEmergenteSoloSeActivanConSuPantalla)
{
    PantallaSustituta casa(destinos::ficha_casa, [](QWidget*) {});
    PantallaSustituta reserva(destinos::ficha_reserva);
    std::optional<PantallaSustituta> cliente;
    cliente.emplace(destinos::ficha_cliente);
    Principal p;
    auto activas = [&] {
        // Emitting the signal by hand makes the menu work out its actions again without popping
        // up, which would wait for the user. The state is renewed at every call, so the lambda can
        // be used before and after a screen appears.
        emit p.Menu->aboutToShow();
        QStringList r;
        for (QAction* a : p.Menu->actions())
            if (!a->isSeparator() && a->isEnabled()) r << a->objectName();
        return r;
    };
    EXPECT_EQ(activas(), (QStringList{"Ver_Inmueble", "Imprimir_EntradasSalidasPrincipal"}));
    // A screen registered later is usable the next time the menu opens.
    cliente.reset();
    // The window is the same one as before, so the customer action can only come on through the
    // menu's own signal. The booking still has no screen and stays off.
    PantallaSustituta cliente_ya(destinos::ficha_cliente, [](QWidget*) {});
    EXPECT_EQ(activas(), (QStringList{"Ver_Inmueble", "Mostrar_Cliente", "Imprimir_EntradasSalidasPrincipal"}));
}

TEST_F(VentanaPrincipal, LosTextosCabenEnSusControles)
{
    Principal p;
    p.mostrar();
    // The day box shows the whole date, the widest a day can be written.
    QLineEdit* caja = p.Text_Entrada;
    caja->setText(QStringLiteral("28/12/2026"));
    QStyleOptionFrame op;
    op.initFrom(caja);
    // initFrom fills in the general options but not the frame width, which has to be set by hand
    // for the style to work out the inner area. A box without a frame takes 0, otherwise the area
    // would come out narrower than it is.
    op.lineWidth = caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, caja) : 0;
    // The style gives the area inside the frame, and the box's own text margins are then taken
    // off. With 2 pixels more at each side, an area 70 pixels wide leaves 66 for the date.
    const QRect zona =
        caja->style()->subElementRect(QStyle::SE_LineEditContents, &op, caja).marginsRemoved(caja->textMargins());
    const int margen = 2; // the line edit's own space at each side of its text
    EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->text()), zona.width() - 2 * margen)
        << caja->font().family().toStdString();

    // Every one-line caption of the window is wide and tall enough for its text.
    for (const QLabel* l : p.findChildren<QLabel*>()) {
        // Labels that wrap can use several lines, and those that are empty or show a picture have
        // no text to cut, so the one-line measure does not apply to them.
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) continue;
        // With TextShowMnemonic the ampersand that marks a shortcut letter is not measured as a
        // character: "&Casas" takes the width of "Casas".
        const QSize texto = l->fontMetrics().size(Qt::TextShowMnemonic, l->text());
        // The contents area leaves out the label's frame and margins; measuring the whole label
        // would pass captions that are cut at the edge.
        const QRect zona_label = l->contentsRect();
        EXPECT_LE(texto.width(), zona_label.width())
            << l->objectName().toStdString() << ": " << l->text().toStdString();
        EXPECT_LE(texto.height(), zona_label.height())
            << l->objectName().toStdString() << ": " << l->text().toStdString();
    }
}

TEST_F(VentanaPrincipal, LasEntradasDejanSusValoresJustoAntesDeAbrir)
{
    // Screens still to come stand in, so that their entries are offered.
    PantallaSustituta contratos(QStringLiteral("Ficha_Contratos"), [](QWidget*) {});
    Principal p;
    p.show();
    // Both values are set to something the entry must change, so the checks below cannot pass on
    // what was there before.
    g_reservas.id_alquiler_edicion = QStringLiteral("12");
    g_reservas.abrir_listado_alquileres = -1;
    pulsar(p.entrada_menu(QStringLiteral("Boton_Alquilar"), 3));
    // The two booking lists share this value: entry 3 leaves 0 and entry 2 leaves -1. Pressing
    // them in this order means each check sees a change, from -1 to 0 and back to -1.
    EXPECT_EQ(g_reservas.abrir_listado_alquileres, 0);
    EXPECT_EQ(g_reservas.id_alquiler_edicion, QStringLiteral("0"));
    EXPECT_EQ(g_reservas.id_reserva_edicion, QStringLiteral("0"));
    pulsar(p.entrada_menu(QStringLiteral("Boton_Alquilar"), 2));
    EXPECT_EQ(g_reservas.abrir_listado_alquileres, -1);

    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Mayor 1");
    pulsar(p.entrada_menu(QStringLiteral("Boton_Contratos"), 1));
    // Qt holds a null string equal to an empty one, so this passes whichever of the two the window
    // leaves.
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, QString());
    pulsar(p.entrada_menu(QStringLiteral("Boton_Casas"), 0));
    EXPECT_EQ(g_casas.ficha_casa_nueva, QStringLiteral("1"));
    // The add entry has just left "1", so a "0" here can only have been written by the picture.
    pulsar(&p, QStringLiteral("Picture_BuscarCasas"));
    EXPECT_EQ(g_casas.ficha_casa_nueva, QStringLiteral("0"));

    // Notices: today's only while the badge shows (as the notices screen finds it).
    PresetListado visto;
    PantallaSustituta avisos(QStringLiteral("Ficha_Avisos"), [&](QWidget*) { visto = g_listados.sql_listado; });
    pulsar(&p, QStringLiteral("Picture_Avisos"));
    EXPECT_TRUE(visto.vacio());
    // The badge is shown by hand with no notice in the database: what decides between today's
    // notices and an empty preset is whether the badge is visible, not a fresh count.
    p.Label_Avisos->show();
    pulsar(&p, QStringLiteral("Picture_Avisos"));
    EXPECT_EQ(visto.tipo, PresetListado::Tipo::AvisosDelDia);
    EXPECT_EQ(visto.desde, fecha_bd(QDate::currentDate()));
    // The pending receipts picture is not on the bar: the user cannot reach it.
    EXPECT_FALSE(p.Picture_Pagos->isVisible());
}

TEST_F(VentanaPrincipal, LaPaginaDeDomivexSeAbreTrasAvisar)
{
    Principal p;
    p.show();
    pulsar(p.entrada_menu(QStringLiteral("Menu_Opciones"), 8));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(
        mensajes.visto(0).texto.startsWith(QString::fromUtf8("Esta función abrirá su navegador web con la página: ")));
    EXPECT_TRUE(
        mensajes.visto(0).texto.endsWith(QString::fromUtf8(" para que pueda ver la información sobre el software.")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
    ASSERT_EQ(escritorio.abiertos.size(), 1);
    // The address is not written in the test: whichever one was opened has to be the one the user
    // was told about.
    EXPECT_TRUE(mensajes.visto(0).texto.contains(escritorio.abiertos[0]));
}

TEST_F(VentanaPrincipal, LaBusquedaRapidaPorReferencia)
{
    // Two properties share the reference A-10 on purpose. The search has to settle on the one
    // added first.
    const qint64 primera = nueva_casa(QStringLiteral("A-10"), QStringLiteral("Calle Uno"));
    nueva_casa(QStringLiteral("A-10"), QStringLiteral("Calle Dos"));
    const qint64 comilla = nueva_casa(QStringLiteral("O'Neil-3"), QStringLiteral("Calle Tres"));
    std::optional<PantallaSustituta> ficha;
    ficha.emplace(destinos::ficha_casa, [](QWidget*) {});
    Principal p;
    p.show();

    struct Caso {
        QString texto;
        QString id;
    };
    // The text is matched whole and as plain characters, apart from letter case: "a-10" finds
    // A-10, while a trailing space or a percent sign finds nothing. A quote is part of the
    // reference, so O'Neil-3 is found and the text made of quotes is only a reference that does
    // not exist.
    const Caso casos[] = {
        {QStringLiteral("A-10"), QString::number(primera)},
        {QStringLiteral("a-10"), QString::number(primera)},
        {QStringLiteral("O'Neil-3"), QString::number(comilla)},
        {QStringLiteral("' or '1'='1"), QString()},
        {QStringLiteral("A-10 "), QString()},
        {QStringLiteral("A-%"), QString()},
    };
    for (const Caso& c : casos) {
        mensajes.vistos.clear();
        // Cleared at every turn so that a search that fails cannot pass, nor one that works be
        // mistaken, with the id left by the case before.
        g_casas.id_casa_seleccionada.clear();
        p.Text_Referencia->setText(c.texto);
        tecla(p.Text_Referencia, Qt::Key_Return);
        EXPECT_EQ(g_casas.id_casa_seleccionada, c.id) << c.texto.toStdString();
        if (c.id.isEmpty()) {
            ASSERT_EQ(mensajes.vistos.size(), 1u) << c.texto.toStdString();
            EXPECT_EQ(mensajes.visto(0).texto,
                      QStringLiteral("No existe ninguna vivienda con la referencia indicada."));
            EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
            // A failed search leaves the text exactly as typed, trailing space included.
            EXPECT_EQ(p.Text_Referencia->text(), c.texto);
        } else {
            EXPECT_TRUE(mensajes.vistos.empty()) << c.texto.toStdString();
        }
    }
    // Each property found opened its card.
    EXPECT_EQ(modal.clases(), QStringList(3, QStringLiteral("Ficha_Propietario")));
}

TEST_F(VentanaPrincipal, LaCajaDeReferenciaVuelveARef)
{
    Principal p;
    p.colores_por_defecto();
    // Run three times because the prompt has to come back each time the box is left empty, not
    // only the first time. The focus events are sent straight to the box, so the test does not
    // depend on the window being shown or on the system giving it the focus.
    for (int vez = 0; vez < 3; ++vez) {
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(p.Text_Referencia, &entra);
        EXPECT_EQ(p.Text_Referencia->text(), QString());
        QFocusEvent sale(QEvent::FocusOut);
        QApplication::sendEvent(p.Text_Referencia, &sale);
        EXPECT_EQ(p.Text_Referencia->text(), QStringLiteral("Ref..."));
    }
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(p.Text_Referencia, &entra);
    p.Text_Referencia->setText(QStringLiteral("B-2"));
    QFocusEvent sale(QEvent::FocusOut);
    QApplication::sendEvent(p.Text_Referencia, &sale);
    // A text of the user's own is kept on leaving the box; only an empty box gets the prompt back.
    EXPECT_EQ(p.Text_Referencia->text(), QStringLiteral("B-2"));
    EXPECT_EQ(p.Text_Referencia->palette().color(QPalette::Base), color_de(g_paleta.color_resalte));
}

TEST_F(VentanaPrincipal, LasInsigniasDeCitasYAvisos)
{
    const QDate hoy = QDate::currentDate();
    Principal p;
    p.comprobar_citas_hoy();
    p.comprobar_avisos_hoy();
    // isVisibleTo asks whether the control would show if the window did. The window is never shown
    // in this test, so isVisible would be false for every control.
    EXPECT_TRUE(p.Picture_Buscar_Citas->isVisibleTo(&p));
    EXPECT_FALSE(p.Picture_Citas_Hoy->isVisibleTo(&p));
    EXPECT_FALSE(p.Label_Avisos->isVisibleTo(&p));

    // An appointment tomorrow with one day's reminder is recalled today.
    conexion().insertar(QStringLiteral("citas"),
                        {{"fecha", QDateTime(hoy.addDays(1), QTime(10, 0))}, {"fecha_cita", hoy}, {"recordar", 1}});
    // Three notices for today and one for tomorrow: the badge must say 3, so a count of the whole
    // table, which gives 4, is caught.
    for (int i = 0; i < 3; ++i)
        conexion().insertar(QStringLiteral("avisos"), {{"fecha_aviso", hoy}, {"motivo", "Llamar"}});
    conexion().insertar(QStringLiteral("avisos"), {{"fecha_aviso", hoy.addDays(1)}});
    p.comprobar_citas_hoy();
    p.comprobar_avisos_hoy();
    // The two appointment pictures take turns: with nothing to recall the search picture shows,
    // and with something to recall the other replaces it.
    EXPECT_FALSE(p.Picture_Buscar_Citas->isVisibleTo(&p));
    EXPECT_TRUE(p.Picture_Citas_Hoy->isVisibleTo(&p));
    // The position is written in units of fifteen to the pixel, so 10680 / 15 puts the picture at
    // pixel 712.
    EXPECT_EQ(p.Picture_Citas_Hoy->geometry().left(), 10680 / 15);
    EXPECT_TRUE(p.Label_Avisos->isVisibleTo(&p));
    EXPECT_EQ(p.Label_Avisos->text(), QStringLiteral("3"));
}

TEST_F(VentanaPrincipal, LasInsigniasCabenTresCifrasOMas)
{
    Principal p;
    for (QLabel* insignia : {p.Label_Salidas, p.Label_Avisos}) {
        SCOPED_TRACE(insignia->objectName().toStdString());
        // Measured with the badge's own font, since the width of the figures depends on it.
        const QFontMetrics medida(insignia->font());
        // A busy day's count ("487") fits the red box as it stands.
        EXPECT_GE(insignia->contentsRect().width(), medida.horizontalAdvance(QStringLiteral("487")));
    }
    // More figures widen it.
    {
        // Outside a transaction SQLite would commit each of the 1234 inserts on its own, which is
        // far slower. The rows must be confirmed before the count below, or they would be undone
        // with the transaction.
        Transaccion t(conexion());
        for (int i = 0; i < 1234; ++i)
            conexion().insertar(QStringLiteral("avisos"), {{"fecha_aviso", QDate::currentDate()}});
        t.confirmar();
    }
    p.comprobar_avisos_hoy();
    EXPECT_EQ(p.Label_Avisos->text(), QStringLiteral("1234"));
    EXPECT_GE(p.Label_Avisos->contentsRect().width(),
              QFontMetrics(p.Label_Avisos->font()).horizontalAdvance(QStringLiteral("1234")));
}

TEST_F(VentanaPrincipal, UnFalloEnLasCitasTerminaElProgramaYEnLosAvisosNo)
{
    Principal p;
    // Renaming the table makes the query fail for real. The notices go first because a failure in
    // the appointments ends the program, so nothing could be checked in the usual way after it.
    ejecutar_sql(QStringLiteral("alter table avisos rename to avisos_viejos"));
    p.comprobar_avisos_hoy();
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QString::fromUtf8("Ocurrió un Error ")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    // A count that failed leaves no badge, rather than an empty or an old figure.
    EXPECT_FALSE(p.Label_Avisos->isVisibleTo(&p));

    ejecutar_sql(QStringLiteral("alter table citas rename to citas_viejas"));
    // Under test the end of the program arrives as an exception, so it can be checked without the
    // process closing.
    EXPECT_THROW(p.comprobar_citas_hoy(), FinPrograma);
    // The list of messages is not cleared in between, so this second message is number 1 and the
    // one about the notices is still number 0.
    ASSERT_EQ(mensajes.vistos.size(), 2u);
    EXPECT_TRUE(mensajes.visto(1).texto.startsWith(QString::fromUtf8("Ocurrió un error")));
    EXPECT_TRUE(mensajes.visto(1).texto.endsWith(
        QString::fromUtf8("La reinstalación del programa puede solucionar el problema.")));
    EXPECT_EQ(mensajes.visto(1).icono, Icono::Critico);
}

TEST_F(VentanaPrincipal, LaInsigniaDeArchivadosAbreElHistoricoDesdeLaFechaMasAntigua)
{
    const QDate hoy = QDate::currentDate();
    const qint64 casa = nueva_casa(QStringLiteral("R"), QStringLiteral("Calle"));
    // Both stays are over, having ended 6 and 2 days ago. The history must open from the earliest
    // departure, today less 6, and not from that booking's arrival, today less 20.
    nueva_reserva(QStringLiteral("alquilados"), casa, 0, hoy.addDays(-20), hoy.addDays(-6));
    nueva_reserva(QStringLiteral("alquilados"), casa, 0, hoy.addDays(-5), hoy.addDays(-2));
    PresetListado visto;
    int abierto = 0;
    std::optional<PantallaSustituta> historico;
    historico.emplace(destinos::historico_alquilados, [&](QWidget*) {
        visto = g_listados.sql_listado;
        ++abierto;
    });
    Principal p;
    // The grid has to be prepared before the day's panel is loaded, since loading fills it.
    p.preparar_grid_disponibilidad();
    p.cargar_panel_dia();
    EXPECT_EQ(p.Label_Salidas->cursor().shape(), Qt::PointingHandCursor);
    p.Ver_Entradas_Salidas();
    EXPECT_EQ(abierto, 1);
    EXPECT_EQ(visto.tipo, PresetListado::Tipo::HistoricoAlquilados);
    EXPECT_EQ(visto.desde, fecha_bd(hoy.addDays(-6)));
    EXPECT_EQ(visto.hasta, fecha_bd(hoy));

    // Without the history screen (a test's stand-in) the badge does not look clickable.
    historico.reset();
    PantallaSustituta sin_historico(destinos::historico_alquilados);
    // A new window is built because the pointer's shape over the badge is checked as it is set for
    // a window that has no history screen to open.
    Principal otra;
    otra.preparar_grid_disponibilidad();
    otra.cargar_panel_dia();
    EXPECT_EQ(otra.Label_Salidas->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(VentanaPrincipal, LaCajaDeAyudaSigueAlPunteroYSeApartaYSeOculta)
{
    Principal p;
    p.resize(1200, 800);
    auto mover = [](QWidget* w, QPoint punto) {
        // The event carries both the position within the control and the one on the screen, as a
        // real move does, and no button is down.
        QMouseEvent e(QEvent::MouseMove, QPointF(punto), w->mapToGlobal(QPointF(punto)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    mover(p.Picture_Alquilar, QPoint(10, 20));
    EXPECT_TRUE(p.Picture_Texto->isVisibleTo(&p));
    EXPECT_EQ(p.Label_Texto->text(), QStringLiteral("Alquilar Vivienda"));
    EXPECT_EQ(p.Picture_Texto->x(), p.Picture_Alquilar->x() + 10);
    // Worked in fifteenths of a pixel: 20 pixels are 300 units, 100 more make 400, and 400 / 15
    // gives 26. The picture's own height in the window does not enter into it, while the
    // horizontal position does add the picture's left edge.
    EXPECT_EQ(p.Picture_Texto->y(), (20 * 15 + 100) / 15);
    const int x = p.Picture_Texto->x();
    mover(p.Label_Texto, QPoint(3, 3));
    // Moving onto the tip's own text pushes the tip aside by 100 / 15, which is 6 whole pixels, so
    // it does not stay under the pointer.
    EXPECT_EQ(p.Picture_Texto->x(), x + 100 / 15);
    mover(p.fondo, QPoint(600, 600));
    EXPECT_FALSE(p.Picture_Texto->isVisibleTo(&p));
}

TEST_F(VentanaPrincipal, AlActivarseVaciaLosValoresDeEntrega)
{
    Principal p;
    // The values are set after the window is built, so that activar is the one that has to empty
    // them.
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosPendientes;
    g_casas.id_casa_actual = QStringLiteral("4");
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle");
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    p.activar();
    EXPECT_TRUE(g_listados.sql_listado.vacio());
    EXPECT_EQ(g_casas.id_casa_actual, QString());
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, QString());
    // The booking's id is not among the values emptied: it must still be "0", not an empty string.
    EXPECT_EQ(g_reservas.id_alquiler_edicion, QStringLiteral("0"));
}

TEST_F(VentanaPrincipal, ElArranqueCompletoSobreUnaBaseNueva)
{
    const QDate hoy = QDate::currentDate();
    const qint64 casa = nueva_casa(QStringLiteral("R-9"), QStringLiteral("Plaza"));
    nueva_reserva(QStringLiteral("alquilados"), casa, 0, hoy, hoy.addDays(3));
    Principal p;
    // The messages are printed on failure because a start that stops tells the user why, and that
    // is the quickest clue to what went wrong.
    ASSERT_TRUE(p.iniciar()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("meses.ini"))));
    EXPECT_EQ(g_paleta.color_cabecera, QStringLiteral("3895760"));
    EXPECT_EQ(g_ajustes.simbolo_moneda, QString::fromUtf8("€"));
    EXPECT_GE(filas(QStringLiteral("menu_combos")), 13);
    // The booking starts today, so it is the single row of the day's grid. The count is asserted
    // first because the next line reads row 0.
    ASSERT_EQ(p.grid_disponibilidad->filas(), 1);
    EXPECT_EQ(p.grid_disponibilidad->texto(0, 1), QStringLiteral("Alquiler"));
    EXPECT_EQ(p.Label_Principal->palette().color(QPalette::WindowText), color_de(g_paleta.color_fondo));
    p.mostrar();
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.terminado());
    p.hide();
}

// The start-up's work (settings files, the month names, the option lists, the bookings that
// ended moved to history, the day's lists and counts, the company photo) runs beside the
// windows: with the disk check on, the windows' thread touches nothing but the opening of the
// shared connection, and every step still does its work.
TEST_F(VentanaPrincipal, ElArranqueNoTocaElDiscoEnElHiloDeLasVentanas)
{
    const QDate hoy = QDate::currentDate();
    const qint64 casa = nueva_casa(QStringLiteral("R-9"), QStringLiteral("Plaza"));
    nueva_reserva(QStringLiteral("alquilados"), casa, 0, hoy.addDays(-9), hoy.addDays(-2));
    nueva_reserva(QStringLiteral("alquilados"), casa, 0, hoy, hoy.addDays(3));
    // Both files hold values that can be recognised afterwards, so the checks show that they were
    // really read although the windows' thread did not read them.
    escribir_fichero(QStringLiteral("config.ini"), "[Configuracion_Recibos]\nRecibos=False\nSerie=F-\n");
    escribir_fichero(QStringLiteral("colores.ini"), "[Configuracion_Colores]\ncolor_bordes=255\n");
    QImage foto(8, 6, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(ruta(QStringLiteral("empresa.jpg"))));

    QStringList lineas;
    vigilar_disco([&](const QString& l) { lineas << l; });
    Principal p;
    const bool iniciado = p.iniciar();
    // The watch covers only the building of the window and its start. It is taken off before any
    // check, because the checks themselves read files and the database on this thread.
    dejar_de_vigilar_disco();
    ASSERT_TRUE(iniciado) << mensajes.textos().join(u'|').toStdString();
    EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();

    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("meses.ini"))));
    EXPECT_FALSE(g_ajustes.emitir_recibos);
    EXPECT_EQ(g_ajustes.serie_factura, QStringLiteral("F-"));
    EXPECT_EQ(g_ajustes.html_color_bordes, 255);
    EXPECT_GE(filas(QStringLiteral("menu_combos")), 13);
    // The booking that ended two days ago has left the table and the one that starts today
    // remains. The badge counts the one moved, and the grid shows both, the moved one as "Hist.
    // A".
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 1);
    EXPECT_EQ(p.Label_Salidas->text(), QStringLiteral("1"));
    ASSERT_EQ(p.grid_disponibilidad->filas(), 2);
    EXPECT_EQ(p.grid_disponibilidad->texto(0, 1), QStringLiteral("Alquiler"));
    EXPECT_EQ(p.grid_disponibilidad->texto(1, 1), QStringLiteral("Hist. A"));
    ASSERT_NE(p.Picture1->pixmap().size(), QSize());
    EXPECT_EQ(p.Picture1->pixmap().size(), QSize(8, 6));
}

// Another workstation holds the database (a write, or a read the start's writes wait
// for) when the program starts: the loading window tells the wait and the windows keep
// running (the other workstation lets go only after many turns of them with the wait
// told); then the start goes on as usual. A hold past the busy wait ends in Spanish
// sentences, never in silence.
TEST_F(VentanaPrincipal, ElArranqueTrasOtroPuestoQueTieneLaBaseMuestraLaEspera)
{
    // In SQLite a plain BEGIN takes no lock: it is the select after it that holds the read, and it
    // lasts until COMMIT. BEGIN EXCLUSIVE holds the write at once, so one order is enough.
    const struct {
        const char* retiene;
        QStringList tomar;
        const char* soltar;
    } casos[] = {
        {"a write", {QStringLiteral("BEGIN EXCLUSIVE")}, "ROLLBACK"},
        {"a read", {QStringLiteral("BEGIN"), QStringLiteral("select count(*) from clientes")}, "COMMIT"},
    };
    const QString base = conexion().ruta();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.retiene);
        // The option lists are deleted so that the start has something to write, which is what a
        // read held elsewhere keeps waiting. This must be done before the other workstation takes
        // the database.
        ejecutar_sql(QStringLiteral("delete from menu_combos"));
        // Closed so that the start opens the connection itself, with the database already held.
        conexion().cerrar();
        OtroPuesto otro(base);
        // Each order is answered before the next step, so the hold is certain to be in place when
        // the window starts.
        for (const QString& orden : c.tomar) ASSERT_TRUE(otro.pedir(orden).startsWith(QStringLiteral("ok")));
        EsperaVigilada vigia;
        // Turns of the window system once the wait was told, counted by a timer of the
        // screens: a wait that sleeps makes none, and the hold lasts to the busy wait.
        int vueltas = 0;
        QTimer reloj;
        reloj.setInterval(10);
        vigilar_durante_esperas(&reloj);
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            // The counter moves only once the wait has been told, and the release goes out exactly
            // once, at turn 20. At 10 milliseconds a turn, that is some 200 milliseconds of the
            // windows running. The order is sent without waiting for its answer, which would stop
            // the very turns being counted.
            if (vigia.ventana && ++vueltas == 20) otro.enviar(QString::fromLatin1(c.soltar));
        });
        vigia.empezar();
        reloj.start();
        Principal p;
        ASSERT_TRUE(p.iniciar()) << mensajes.textos().join(u'|').toStdString();
        reloj.stop();
        EXPECT_TRUE(vigia.ventana) << "nothing told the wait";
        // Must come before the answer is read: with fewer than 20 turns the release was never
        // sent, and there would be no answer to wait for.
        ASSERT_GE(vueltas, 20) << "the start did not wait for the other workstation with the windows running";
        EXPECT_EQ(otro.respuesta(), "ok");
        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
        EXPECT_EQ(filas(QStringLiteral("menu_combos")), 13);
        // The next turn runs SQL before it closes the connection, so the connection is left open
        // on the same database, as the first turn found it.
        conexion().cerrar();
        conexion().abrir(base);
    }

    // A read held past the busy wait: the option lists are not made, and the user is told.
    ejecutar_sql(QStringLiteral("delete from menu_combos"));
    conexion().cerrar();
    OtroPuesto otro(base);
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN")), "ok");
    ASSERT_TRUE(otro.pedir(QStringLiteral("select count(*) from clientes")).startsWith(QStringLiteral("ok")));
    // Called without a value it gives the present wait, and with one it sets it. The wait is kept
    // here because it is shared with whatever runs after this test.
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(300);
    {
        Principal p;
        p.iniciar();
        // Put back straight after the start, before the assertion below, which leaves the test at
        // once if it fails.
        ConexionBD::espera_bloqueo(espera);
        ASSERT_FALSE(mensajes.vistos.empty());
        EXPECT_TRUE(
            mensajes.visto(0).texto.startsWith(QStringLiteral("Al iniciar el programa no se ha podido crear las "
                                                              "listas de opciones iniciales")))
            << mensajes.visto(0).texto.toStdString();
        // All Spanish: the engine's own words ("database is locked") stay out of it.
        EXPECT_TRUE(
            mensajes.visto(0).texto.endsWith(QString::fromUtf8(":\nLa base de datos está ocupada por otro usuario.")))
            << mensajes.visto(0).texto.toStdString();
    }
    ConexionBD::espera_bloqueo(espera);
    EXPECT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
    conexion().abrir(base);
    // Nothing is left half made: the lists are either all there, as in the cases above, or none
    // are.
    EXPECT_EQ(filas(QStringLiteral("menu_combos")), 0);
}

// A database folder that cannot be written: the program opens as its warning
// promises, and the bookings to archive stay where they are.
TEST_F(VentanaPrincipal, ElArranqueSobreUnaBaseDeSoloLecturaNoMueveReservas)
{
    const QDate hoy = QDate::currentDate();
    const qint64 casa = nueva_casa(QStringLiteral("R-9"), QStringLiteral("Plaza"));
    // One stay that ended yesterday and one booking whose arrival was yesterday: both are due to
    // be moved by a start that can write.
    nueva_reserva(QStringLiteral("alquilados"), casa, 0, hoy.addDays(-9), hoy.addDays(-1));
    nueva_reserva(QStringLiteral("historico_reservas"), casa, 0, hoy.addDays(-1), hoy.addDays(4));
    // The connection is closed before the folder is made unwritable, so the start has to open the
    // database under that condition.
    conexion().cerrar();
    SinEscritura bloqueo(ruta(QStringLiteral("database")));
    if (!bloqueo.valido()) GTEST_SKIP() << "no way to make a folder unwritable here";

    Principal p;
    ASSERT_TRUE(p.iniciar()) << mensajes.textos().join(u'|').toStdString();

    // Exactly one message: the warning about the folder, with no further errors from steps that
    // would have tried to write.
    ASSERT_EQ(mensajes.vistos.size(), 1u) << mensajes.textos().join(u'|').toStdString();
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("es de solo lectura")));
    EXPECT_FALSE(p.terminado());
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 1);
    EXPECT_EQ(filas(QStringLiteral("historico_reservas")), 1);
    EXPECT_FALSE(p.Label_Salidas->isVisibleTo(&p));
    conexion().cerrar();
}

} // namespace

namespace {

TEST_F(VentanaPrincipal, LasFichasImpresasSeAbrenDesdeSusMenusYAlVolverSeVacianLosValores)
{
    Principal p;
    p.show();
    // A value left over from another list is put in place, so that finding it empty afterwards
    // shows that the window cleared it on the way back.
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosPendientes;
    pulsar(p.entrada_menu(QStringLiteral("Abrir_Ficha"), 0));
    EXPECT_EQ(impresion.titulos.size(), 1);
    EXPECT_TRUE(g_listados.sql_listado.vacio());
    pulsar(p.entrada_menu(QStringLiteral("Listado_Casas_Alquiladas"), 0));
    // The titles add up through the test, so 2 means one printout from each entry.
    EXPECT_EQ(impresion.titulos.size(), 2);
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
}

TEST_F(VentanaPrincipal, CancelarElCierreDejaElProgramaAbierto)
{
    Principal p;
    // The answer is queued before closing, because close asks its question and needs the reply
    // before it returns.
    mensajes.responder({Respuesta::Cancelar});
    p.close();
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, QString::fromUtf8("¿Realmente desea cerrar el programa?"));
    // Cancelling must come before anything is shut down: the connection is still open and the
    // program does not count as ended.
    EXPECT_TRUE(conexion().abierta());
    EXPECT_FALSE(p.terminado());
}

} // namespace
