// The main window's menus, toolbar pictures and quick search by reference.

#include "core/registro_pantallas.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "main_window/principal.h"
#include "properties/casas_servicios.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace velmora {

namespace {

// The address of the sibling product's page (Opciones, last entry).
const QString direccion_domivex = QStringLiteral("https://www.domivex.es");

using Preset = void (*)();

// One row of the menu table. A screen name and its preset sit side by side so that building the
// menus and running an entry read the same data; a row is identified by menu and index together,
// since indices repeat between menus.
struct EntradaMenu {
    const char* menu;     // control array of the entry
    int indice;           // its index there (gaps included)
    const char* titulo;   // "-" for a separator
    const char* pantalla; // the screen it opens ("" none)
    Preset preset;        // hand-over values set just before the screen opens
    bool oculta;          // hidden from the start
};

// The same flag is written with "1" here and "0" in lista_casas, so each way in states its own
// value and does not depend on what an earlier screen left.
void casa_nueva() { g_casas.ficha_casa_nueva = QStringLiteral("1"); }
void lista_casas() { g_casas.ficha_casa_nueva = QStringLiteral("0"); }
// Wraps the call with its arguments because a Preset takes none; id 0 with an empty reference
// leaves no property chosen beforehand.
void sin_casa() { preseleccionar_casa(0, {}); }
// Clears the property and both edit ids, so a rental or booking edited earlier is not carried into
// a screen meant for a new one. The menu entry and the Picture_Alquilar toolbar picture share it.
void reserva_nueva()
{
    preseleccionar_casa(0, {});
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
}
// Listado de Alquileres and Listado de Reservas open the same screen, Ficha_Listados_Alquiler.
// Only abrir_listado_alquileres tells them apart: -1 here, 0 in listado_reservas.
void listado_alquileres()
{
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    g_reservas.abrir_listado_alquileres = -1;
}
// Keep this in step with listado_alquileres: if both left the same value in
// abrir_listado_alquileres, the two menu entries would hand over identical requests.
void listado_reservas()
{
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    g_reservas.abrir_listado_alquileres = 0;
}
// Used by the Picture_Pagos toolbar picture alone. The menu entry Boton_Pagos 2 opens the same
// screen without a preset.
void recibos_pendientes()
{
    // Emptying comes before setting the type, so nothing from an earlier listing, such as its
    // dates, stays beside the new type; the other order would wipe the type as well.
    g_listados.sql_listado.vaciar();
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosPendientes;
}

// The order of rows is the order on screen, because crear_menus appends them one by one. Rows 21
// and 23 of Boton_Casas create submenus, so they must stay above the Boton_Contratos and
// Abrir_Ficha rows that go inside them. Indices may have gaps (Boton_Alquilar goes from 5 to 7)
// and must not be renumbered, as handlers and action names use them.
const EntradaMenu entradas[] = {
    {"Boton_Casas", 0, "Añadir Inmueble", "Ficha_Propietario", casa_nueva, false},
    {"Boton_Casas", 1, "Listado de Inmuebles", "Ficha_Modificar_Casas", lista_casas, false},
    {"Boton_Casas", 2, "Desactivar Inmuebles", "Ficha_Borrar_Casas", nullptr, false},
    {"Boton_Casas", 3, "-", "", nullptr, false},
    {"Boton_Casas", 4, "Historial Inmuebles", "Ficha_Resumen_Propietario", nullptr, false},
    {"Boton_Casas", 5, "-", "", nullptr, false},
    {"Boton_Casas", 6, "Ver Ocupación (Anual)", "Resumen_Casas", nullptr, false},
    {"Boton_Casas", 7, "Ver Ocupación (Por Días)", "Ficha_Ocupacion_Dias", nullptr, false},
    {"Boton_Casas", 8, "Inmuebles Disponibles", "Casas_Disponibles", nullptr, false},
    {"Boton_Casas", 9, "Inmuebles Disponibles (Por Fecha)", "Ficha_Buscar_Alquileres", nullptr, false},
    {"Boton_Casas", 10, "-", "", nullptr, false},
    {"Boton_Casas", 11, "Entradas y Salidas", "Ficha_Entradas_Salidas", nullptr, false},
    {"Boton_Casas", 12, "Calendario de Entradas y Salidas", "Ficha_Calendario_Alquileres", nullptr, false},
    {"Boton_Casas", 13, "-", "", nullptr, false},
    {"Boton_Casas", 14, "Escaparate", "Ficha_Escaparate", nullptr, false},
    {"Boton_Casas", 15, "-", "", nullptr, false},
    {"Boton_Casas", 16, "Inventario", "Ficha_Inventario", nullptr, false},
    {"Boton_Casas", 17, "-", "", nullptr, false},
    {"Boton_Casas", 18, "Gastos Generales", "Ficha_Gastos_Generales", nullptr, false},
    {"Boton_Casas", 19, "Balance - Ganancias/Gastos Propietario", "Ficha_Balance", nullptr, false},
    {"Boton_Casas", 20, "-", "", nullptr, false},
    {"Boton_Casas", 21, "Contratos", "", nullptr, false},
    {"Boton_Casas", 22, "-", "", nullptr, false},
    {"Boton_Casas", 23, "Imprimir", "", nullptr, false},
    {"Boton_Contratos", 0, "Plantillas", "Ficha_Plantillas_Contratos", nullptr, false},
    {"Boton_Contratos", 1, "Generar Contrato", "Ficha_Contratos", sin_casa, false},
    {"Boton_Contratos", 2, "Listados", "Ficha_Listados_Contratos", sin_casa, false},
    {"Abrir_Ficha", 0, "Ficha para Rellenar", "DataReport_Casa", nullptr, false},
    {"Boton_Clientes", 0, "Añadir Clientes", "Ficha_Clientes", nullptr, false},
    {"Boton_Clientes", 1, "-", "", nullptr, false},
    {"Boton_Clientes", 2, "Ver / Modificar", "Ficha_Modificar_Clientes", nullptr, false},
    {"Boton_Clientes", 3, "-", "", nullptr, false},
    {"Boton_Clientes", 4, "Agenda de Citas", "Ficha_Agenda", nullptr, false},
    {"Boton_Clientes", 5, "Listado de Citas", "Ver_Citas", nullptr, false},
    {"Boton_Clientes", 6, "Calendario de Citas", "Ficha_Calendario_Citas", nullptr, false},
    {"Boton_Clientes", 7, "Imprimir Agenda", "Agenda_Citas", nullptr, true},
    {"Boton_Clientes", 8, "-", "", nullptr, false},
    {"Boton_Clientes", 9, "Llamadas", "Ficha_Llamadas", nullptr, false},
    {"Boton_Clientes", 10, "-", "", nullptr, false},
    {"Boton_Clientes", 11, "Buscador de Viviendas", "Ficha_Buscar_Casas", nullptr, false},
    {"Boton_Alquilar", 0, "Añadir Alquiler / Reserva", "Ficha_Alquilar", reserva_nueva, false},
    {"Boton_Alquilar", 1, "-", "", nullptr, false},
    {"Boton_Alquilar", 2, "Listado de Alquileres", "Ficha_Listados_Alquiler", listado_alquileres, false},
    {"Boton_Alquilar", 3, "Listado de Reservas", "Ficha_Listados_Alquiler", listado_reservas, false},
    {"Boton_Alquilar", 4, "Gráfico de Salidas", "Ficha_Alquileres_Detallado", nullptr, false},
    {"Boton_Alquilar", 5, "-", "", nullptr, false},
    {"Boton_Alquilar", 7, "Historico Alquilados", "Ficha_Historico_Alquilados", nullptr, false},
    {"Boton_Alquilar", 8, "Historico Reservas", "Ficha_Historico_Reservas", nullptr, false},
    {"Boton_Alquilar", 9, "-", "", nullptr, false},
    {"Listado_Casas_Alquiladas", 0, "Listado de Inmuebles Alquilados", "DataReport_Listado_Casas", nullptr, false},
    {"Boton_Pagos", 0, "Asignar Pagos Clientes", "Ficha_Pago", nullptr, false},
    {"Boton_Pagos", 1, "Modificar Pagos Clientes", "", nullptr, true},
    {"Boton_Pagos", 2, "Listado de Pagos Clientes", "Ficha_Listado_Pagos", nullptr, false},
    {"Boton_Pagos", 3, "Detalles", "Ficha_Detalles_Clientes", nullptr, false},
    {"Boton_Pagos", 4, "-", "", nullptr, false},
    {"Boton_Pagos", 5, "Asignar Pagos Propietarios", "Ficha_Recibos_Propietarios", nullptr, false},
    {"Boton_Pagos", 6, "Modificar Pagos Propietarios", "", nullptr, true},
    {"Boton_Pagos", 7, "Listado Pagos Propietarios", "Ficha_Listados_Recibos_Propietarios", nullptr, false},
    {"Boton_Pagos", 8, "Detalles", "Ficha_Detalles_Propietarios", nullptr, false},
    {"Boton_Pagos", 9, "-", "", nullptr, false},
    {"Boton_Pagos", 10, "Remesas - Adeudos Directos (SEPA)", "Ficha_Remesas_SEPA", nullptr, false},
    {"Boton_Pagos", 11, "Remesas de Recibos (Norma 19)", "Ficha_Remesas_Recibos", nullptr, false},
    {"Boton_Pagos", 12, "-", "", nullptr, false},
    {"Boton_Pagos", 13, "Ganancias Obtenidas", "Ficha_Comisiones_Obtenidas", nullptr, false},
    {"Boton_Pagos", 14, "-", "", nullptr, false},
    {"Boton_Pagos", 15, "Eliminar Históricos", "Ficha_Eliminar_Historicos", nullptr, false},
    {"Menu_Opciones", 0, "Datos Empresa", "Ficha_Datos_Empresa", nullptr, false},
    {"Menu_Opciones", 1, "-", "", nullptr, false},
    {"Menu_Opciones", 2, "Configuración Red", "Ficha_Configurar_Red", nullptr, false},
    {"Menu_Opciones", 3, "-", "", nullptr, false},
    {"Menu_Opciones", 4, "Configuración General", "Ficha_Configuracion_General", nullptr, false},
    {"Menu_Opciones", 5, "-", "", nullptr, false},
    {"Menu_Opciones", 6, "Teléfonos de Interés", "Ficha_Guia_Telefono", nullptr, false},
    {"Menu_Opciones", 7, "-", "", nullptr, false},
    {"Menu_Opciones", 8, "Software Tarvessa / Velmora", "", nullptr, false},
};

// Matches menu and index together and gives nullptr for an index in a gap, such as Boton_Alquilar
// 6. The pointer leads into the constant table, so it stays valid and nobody has to free it.
const EntradaMenu* buscar_entrada(const QString& menu, int indice)
{
    for (const EntradaMenu& e : entradas)
        if (QLatin1String(e.menu) == menu && e.indice == indice) return &e;
    return nullptr;
}

// One toolbar picture. The control name is the key both to the label in barra and to the choice of
// hand-over values in Picture_Click.
struct ImagenBarra {
    const char* control;
    const char* tip; // "" none
    const char* pantalla;
    bool ocultar_tip; // the tip box is hidden before the screen opens
};

// Each control named here needs a label in barra before crear_menus runs. Picture_Buscar_Citas and
// Picture_Citas_Hoy lead to the same screen because comprobar_citas_hoy shows one or the other,
// depending on whether there are appointments today.
const ImagenBarra imagenes[] = {
    {"Picture_Casas", "Añadir Viviendas", "Ficha_Propietario", true},
    {"Picture_BuscarCasas", "Ver Inmuebles", "Ficha_Modificar_Casas", true},
    {"Picture_VerDisponibles", "Buscar Casas por Preferencias", "Ficha_Buscar_Casas", true},
    {"Picture_Alquilar", "Alquilar Vivienda", "Ficha_Alquilar", true},
    {"Picture_EntradasSalidas", "Calendario de Ocupación", "Ficha_Ocupacion_Dias", false},
    {"Picture_Clientes", "Añadir Clientes", "Ficha_Clientes", true},
    {"Picture_Ver_Clientes", "Ver Clientes", "Ficha_Modificar_Clientes", true},
    {"Picture_Avisos", "Avisos", "Ficha_Avisos", true},
    {"Picture_Citas", "Concertar Cita", "Ficha_Agenda", true},
    {"Picture_Buscar_Citas", "Ver Citas", "Ver_Citas", true},
    {"Picture_Citas_Hoy", "Existen Citas para Hoy", "Ver_Citas", false},
    {"Picture_Agenda", "", "Ficha_Agenda", false},
    {"Picture_Pagos", "", "Ficha_Listado_Pagos", false},
};

} // namespace

bool Principal::pantalla_disponible(const QString& pantalla) { return pantalla_registrada(pantalla); }

// Gathers names from the day panel, the menu table and the toolbar table, whether or not the
// screens are registered. A new row in either table is therefore included without any change here.
QStringList Principal::pantallas_que_abre()
{
    QStringList r = {destinos::ficha_casa, destinos::ficha_cliente, destinos::ficha_reserva,
                     destinos::historico_alquilados, destinos::entradas_salidas};
    // Separators, submenu headings and the web entry have an empty screen name and are left out.
    for (const EntradaMenu& e : entradas)
        if (*e.pantalla) r << QString::fromLatin1(e.pantalla);
    for (const ImagenBarra& i : imagenes) r << QString::fromLatin1(i.pantalla);
    // The same screen is often reached several ways: Ficha_Clientes comes from the day panel, the
    // menu and the toolbar. The first occurrence is kept, so the order stays stable.
    r.removeDuplicates();
    return r;
}

// Reads Menu and Label_Salidas, so both must exist before the first call, which crear_menus makes
// at its end.
void Principal::marcar_destinos()
{
    const std::pair<const char*, QString> acciones[] = {{"Ver_Inmueble", destinos::ficha_casa},
                                                        {"Mostrar_Cliente", destinos::ficha_cliente},
                                                        {"Ver_Reserva_Alquiler", destinos::ficha_reserva}};
    // The pop-up actions are found by object name, and one that is not found is skipped. Renaming
    // an action without changing this list would leave its enabled state untouched.
    for (const auto& [accion, pantalla] : acciones)
        if (QAction* a = Menu->findChild<QAction*>(QString::fromLatin1(accion)))
            a->setEnabled(pantalla_disponible(pantalla));
    Label_Salidas->setCursor(pantalla_disponible(destinos::historico_alquilados) ? Qt::PointingHandCursor
                                                                                 : Qt::ArrowCursor);
}

// The common way from the menus, toolbar and day panel to a screen. Callers set the hand-over
// values first, as the screen opens inside this call and activar runs straight after it.
void Principal::abrir(const QString& pantalla, bool sin_aviso)
{
    // An unregistered name ends quietly here, before any message and without reaching activar.
    if (!pantalla_registrada(pantalla)) return;
    // Only database errors stop here, and sin_aviso decides whether the user is told. Any other
    // exception goes on to the caller.
    try {
        abrir_pantalla(pantalla, this);
    } catch (const ErrorBD& e) {
        if (!sin_aviso)
            mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion(), Botones::Aceptar, Icono::Critico);
    }
    // Runs after a normal return and after a caught error alike, so values meant for this screen
    // do not reach the next one.
    activar();
}

// Builds the top-level menus first, then hangs the table rows on them, then settles the greyed
// submenus, and finally the toolbar. The labels in barra and the pop-up Menu must already exist,
// as both are used without a check.
void Principal::crear_menus()
{
    QMenuBar* barra_menu = menuBar();
    QHash<QString, QMenu*> menus;
    // Records each menu in menus under its object name, which is how the table loop finds where a
    // row belongs. The action on the bar gets a separate name, Boton_Menu_ and the index.
    auto menu_superior = [&](const QString& nombre, int indice, const QString& titulo) {
        QMenu* m = barra_menu->addMenu(titulo);
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(QStringLiteral("Boton_Menu_%1").arg(indice));
        menus.insert(nombre, m);
        return m;
    };
    menu_superior(QStringLiteral("Boton_Casas"), 0, QStringLiteral("Inmuebles"));
    menu_superior(QStringLiteral("Boton_Clientes"), 1, QStringLiteral("Clientes"));
    menu_superior(QStringLiteral("Boton_Alquilar"), 2, QStringLiteral("Alquilar / Reservar"));
    menu_superior(QStringLiteral("Boton_Pagos"), 3, QStringLiteral("Gestionar Pagos"));
    // Index 4 is a top-level menu kept hidden, whose entries do nothing.
    menu_superior(QStringLiteral("Boton_Menu_4"), 4, QString())->menuAction()->setVisible(false);
    menu_superior(QStringLiteral("Menu_Opciones"), 5, QStringLiteral("Opciones"));
    // A plain action on the bar, not a menu. Going through close means closeEvent runs just as it
    // does when the window's own close button is used.
    QAction* salir = barra_menu->addAction(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("Boton_Menu_6"));
    connect(salir, &QAction::triggered, this, &QWidget::close);

    for (const EntradaMenu& e : entradas) {
        const QString nombre = QString::fromLatin1(e.menu);
        // Titles carry accented letters and are read as UTF-8; the menu and screen names are plain
        // ASCII, so Latin-1 is enough for them.
        const QString titulo = QString::fromUtf8(e.titulo);
        const int indice = e.indice;
        QMenu* destino = nullptr;
        // Abrir_Ficha has no menu of its own and goes into Menu_Imprimir. Both submenus are in
        // menus only once Boton_Casas rows 21 and 23 have been handled; before that the lookup
        // would give a null pointer.
        if (nombre == QLatin1String("Boton_Contratos") || nombre == QLatin1String("Abrir_Ficha"))
            destino = menus.value(nombre == QLatin1String("Abrir_Ficha") ? QStringLiteral("Menu_Imprimir") : nombre);
        else destino = menus.value(nombre);
        // This name is not in menus, so the lookup above gave null; the row is placed at the end
        // of Boton_Alquilar, after that menu's last separator.
        if (nombre == QLatin1String("Listado_Casas_Alquiladas"))
            destino = menus.value(QStringLiteral("Boton_Alquilar"));
        QAction* a = nullptr;
        if (titulo == QLatin1String("-")) {
            a = destino->addSeparator();
        } else if (nombre == QLatin1String("Boton_Casas") && (indice == 21 || indice == 23)) {
            // The new submenu is added to menus at once, so later rows can be placed in it. Its
            // heading action takes the common naming below, for example Boton_Casas_21, while the
            // submenu itself is called Boton_Contratos.
            QMenu* sub = destino->addMenu(titulo);
            sub->setObjectName(indice == 21 ? QStringLiteral("Boton_Contratos") : QStringLiteral("Menu_Imprimir"));
            menus.insert(sub->objectName(), sub);
            a = sub->menuAction();
        } else {
            a = destino->addAction(titulo);
            const QString pantalla = QString::fromLatin1(e.pantalla);
            // The web entry has no screen name, so the availability test alone would grey it out.
            const bool web = nombre == QLatin1String("Menu_Opciones") && indice == 8;
            a->setEnabled(web || pantalla_disponible(pantalla));
            // Name and index are captured by value because the loop's variables are gone by the
            // time the entry is clicked. The click goes through the public handler of its menu, so
            // a click and a direct call to that handler behave alike.
            connect(a, &QAction::triggered, this, [this, nombre, indice] {
                if (nombre == QLatin1String("Boton_Casas")) Boton_Casas_Click(indice);
                else if (nombre == QLatin1String("Boton_Contratos")) Boton_Contratos_Click(indice);
                else if (nombre == QLatin1String("Boton_Clientes")) Boton_Clientes_Click(indice);
                else if (nombre == QLatin1String("Boton_Alquilar")) Boton_Alquilar_Click(indice);
                else if (nombre == QLatin1String("Boton_Pagos")) Boton_Pagos_Click(indice);
                else if (nombre == QLatin1String("Menu_Opciones")) Menu_Opciones_Click(indice);
                else if (nombre == QLatin1String("Abrir_Ficha")) Abrir_Ficha_Click();
                else if (nombre == QLatin1String("Listado_Casas_Alquiladas")) Listado_Casas_Alquiladas_Click();
            });
        }
        // Gives the name entrada_menu searches for: Boton_Casas with 4 becomes Boton_Casas_4,
        // while the two single entries keep their bare name. Both places must build it the same
        // way.
        a->setObjectName(nombre == QLatin1String("Abrir_Ficha") || nombre == QLatin1String("Listado_Casas_Alquiladas")
                             ? nombre
                             : QStringLiteral("%1_%2").arg(nombre).arg(indice));
        a->setProperty("indice", indice);
        // A hidden entry is still created and named, so entrada_menu can find it.
        if (e.oculta) a->setVisible(false);
    }
    // A submenu none of whose entries can open anything is greyed as they are.
    for (const char* sub : {"Boton_Contratos", "Menu_Imprimir"}) {
        QMenu* m = menus.value(QString::fromLatin1(sub));
        const QList<QAction*> hijas = m->actions();
        // Runs after the table loop because it reads the enabled state of the finished entries.
        // Separators are left out, as they are enabled by default and would keep an otherwise dead
        // submenu active.
        m->menuAction()->setEnabled(
            std::any_of(hijas.begin(), hijas.end(), [](QAction* h) { return !h->isSeparator() && h->isEnabled(); }));
    }

    // Availability is stored on the label as the property "activa", beside its tip text, and the
    // cursor is derived from it. It is worked out once here, like the enabled state of the menu
    // entries.
    for (const ImagenBarra& i : imagenes) {
        QLabel* l = barra.value(QString::fromLatin1(i.control));
        l->setProperty("tip", QString::fromUtf8(i.tip));
        l->setProperty("activa", pantalla_disponible(QString::fromLatin1(i.pantalla)));
        l->setCursor(l->property("activa").toBool() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    pintar_barra();
    marcar_destinos();
    // The pop-up's row actions are checked again each time it opens, unlike the menu bar entries,
    // which keep the state found while building.
    connect(Menu, &QMenu::aboutToShow, this, &Principal::marcar_destinos);
}

// For Abrir_Ficha and Listado_Casas_Alquiladas the index is ignored. The search goes down through
// all children, so entries inside submenus are found too.
QAction* Principal::entrada_menu(const QString& menu, int indice) const
{
    const QString nombre = menu == QLatin1String("Abrir_Ficha") || menu == QLatin1String("Listado_Casas_Alquiladas")
                               ? menu
                               : QStringLiteral("%1_%2").arg(menu).arg(indice);
    return findChild<QAction*>(nombre);
}

// Looks up the row, applies its preset and opens its screen. An unknown index, a separator, a
// submenu heading or the web entry returns before anything is changed.
void Principal::ejecutar_entrada(const QString& menu, int indice, bool sin_aviso)
{
    const EntradaMenu* e = buscar_entrada(menu, indice);
    if (!e || !*e->pantalla) return;
    // The preset must come before abrir, which has already opened the screen and called activar by
    // the time it returns.
    if (e->preset) e->preset();
    abrir(QString::fromLatin1(e->pantalla), sin_aviso);
}

// The Inmuebles and Clientes menus pass over a screen that fails to open.
void Principal::Boton_Casas_Click(int indice) { ejecutar_entrada(QStringLiteral("Boton_Casas"), indice, true); }
// Contratos hangs under Inmuebles and is quiet about database errors in the same way.
void Principal::Boton_Contratos_Click(int indice) { ejecutar_entrada(QStringLiteral("Boton_Contratos"), indice, true); }
void Principal::Boton_Clientes_Click(int indice) { ejecutar_entrada(QStringLiteral("Boton_Clientes"), indice, true); }
// Unlike the menus above, this one and Pagos pass false, so a database error while opening is
// shown to the user.
void Principal::Boton_Alquilar_Click(int indice) { ejecutar_entrada(QStringLiteral("Boton_Alquilar"), indice, false); }
void Principal::Boton_Pagos_Click(int indice) { ejecutar_entrada(QStringLiteral("Boton_Pagos"), indice, false); }

void Principal::Menu_Opciones_Click(int indice)
{
    // Handled apart because the row has no screen and ejecutar_entrada would do nothing with it.
    // The message has only an Aceptar button: it announces the browser and does not ask.
    if (indice == 8) {
        mensaje(QStringLiteral("Esta función abrirá su navegador web con la página: ") + direccion_domivex
                    + QStringLiteral(" para que pueda ver la información sobre el software."),
                Botones::Aceptar, Icono::Informacion);
        escritorio().abrir(direccion_domivex);
        return;
    }
    ejecutar_entrada(QStringLiteral("Menu_Opciones"), indice, false);
}

// Opens by name without going through the table, so this name must match the Abrir_Ficha row,
// whose screen decides whether the entry is enabled. Errors stay quiet, as in the Inmuebles menu
// that holds it.
void Principal::Abrir_Ficha_Click() { abrir(QStringLiteral("DataReport_Casa"), true); }

// Reports database errors, like the other entries of the Boton_Alquilar menu it sits in. Its
// screen name must also match its table row.
void Principal::Listado_Casas_Alquiladas_Click() { abrir(QStringLiteral("DataReport_Listado_Casas")); }

// Finds the picture's row, sets the hand-over values that picture needs, then opens the screen. A
// name outside the table changes nothing. Pictures with no branch below open their screen without
// a preset.
void Principal::Picture_Click(const QString& control)
{
    const ImagenBarra* imagen = nullptr;
    for (const ImagenBarra& i : imagenes)
        if (QLatin1String(i.control) == control) imagen = &i;
    if (!imagen) return;
    // The toolbar shares its presets with the matching menu entries, so Picture_Casas and
    // Boton_Casas 0 hand over the same values.
    if (control == QLatin1String("Picture_Casas")) casa_nueva();
    else if (control == QLatin1String("Picture_BuscarCasas")) lista_casas();
    else if (control == QLatin1String("Picture_Alquilar")) reserva_nueva();
    else if (control == QLatin1String("Picture_Pagos")) recibos_pendientes();
    else if (control == QLatin1String("Picture_Avisos") && Label_Avisos->isVisibleTo(this)) {
        g_listados.sql_listado.vaciar();
        g_listados.sql_listado.tipo = PresetListado::Tipo::AvisosDelDia;
        g_listados.sql_listado.desde = fecha_bd(QDate::currentDate());
    }
    // Done before opening, so the tip box does not stay on the window while the screen is up.
    if (imagen->ocultar_tip) Picture_Texto->hide();
    abrir(QString::fromLatin1(imagen->pantalla));
}

// Turns the typed reference into a property id and opens that property. A database error and an
// unknown reference each show their own message and return, leaving the typed text in place.
void Principal::Text_Referencia_Enter()
{
    qint64 id = 0;
    try {
        id = id_casa_por_referencia(Text_Referencia->text());
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion(), Botones::Aceptar, Icono::Critico);
        return;
    }
    // Id 0 stands for no match, so it must not reach ver_ficha_casa.
    if (id == 0) {
        mensaje(QStringLiteral("No existe ninguna vivienda con la referencia indicada."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    ver_ficha_casa(id);
    // This path does not go through abrir, so it has to call activar itself once the property has
    // been shown.
    activar();
}

} // namespace velmora
