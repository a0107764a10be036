/*
 * Runs the client search window: eight boxes become the criteria of a query, and the rows found
 * fill a grid. The constructor creates the controls and connects them; cargar then colours them
 * and sets the grid's columns, whose positions the double click relies on when it reads a row
 * back. The outcome leaves through the shared g_clientes fields, not through a return value. A
 * double click writes id, name and telephone there, while adding a client borrows the same fields
 * to talk to the client card and puts the former values back when nothing is taken.
 */
#include "clients/ficha_buscar_clientes.h"

#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_clientes.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 300; // twips taken by the menu bar above the controls

} // namespace

Ficha_Buscar_Clientes::Ficha_Buscar_Clientes(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Buscar_Clientes"));
    ventana_fija(this, 11985, 5085 + ALTO_MENU);
    Menu = crear_barra_menu(this, ALTO_MENU);
    Salir = Menu->addAction(QStringLiteral("Cerrar"));
    Salir->setObjectName(QStringLiteral("Salir"));
    connect(Salir, &QAction::triggered, this, &Ficha_Buscar_Clientes::Salir_Click);

    // contenido starts ALTO_MENU below the top, and the window is taller by the same amount.
    // Coordinates inside it can therefore ignore the menu bar, and its 5085 twips still fit whole.
    auto* contenido = new QWidget(this);
    contenido->setGeometry(0, px(ALTO_MENU), width(), px(5085));

    Label6 = crear_etiqueta(contenido, QStringLiteral("Label6"), QStringLiteral("Buscar Clientes"), 120, 60, 11745,
                            330);
    QFont titulo = Label6->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    Label6->setFont(titulo);
    Label6->setAlignment(Qt::AlignCenter);

    // Left column: Nombre, Apellidos, Teléfono, D.N.I; right column: Dirección,
    // Población, Provincia, C.P. The tab order follows the boxes' numbers.
    const char* titulos[8] = {"Nombre:",   "Dirección:", "Apellidos:", "Población:",
                              "Teléfono:", "Provincia:", "D.N.I:",     "C.P:"};
    // Even indexes go to the left column and odd ones to the right, two to a row. Box 5 is in row
    // 2, so it lands at 4560 across and 480 + 2 * 360 = 1200 down.
    for (int i = 0; i < 8; ++i) {
        const int fila = i / 2;
        const int izquierda = i % 2 == 0 ? 120 : 4560;
        const int arriba = 480 + fila * 360;
        Label_Cliente[i] = crear_etiqueta(contenido, QStringLiteral("Label_Cliente_%1").arg(i),
                                          QString::fromUtf8(titulos[i]), izquierda, arriba + 30, 1080, 285);
        Label_Cliente[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Cliente[i] = crear_control<CajaTexto>(contenido, QStringLiteral("Text_Cliente_%1").arg(i),
                                                   izquierda + 1200, arriba, 3120, 315);
    }
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(Text_Cliente[i], Text_Cliente[i + 1]);

    Command_Buscar = crear_boton(contenido, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 9120, 480, 2700,
                                 495);
    Command_Nuevo = crear_boton(contenido, QStringLiteral("Command_Nuevo"), QStringLiteral("Añadir Cliente"), 9120,
                                1080, 2700, 495);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Buscar_Clientes::Command_Buscar_Click);
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Buscar_Clientes::Command_Nuevo_Click);

    grid_buscar = crear_control<GridLista>(contenido, QStringLiteral("grid_buscar"), 120, 1980, 11745, 2985);
    grid_buscar->verticalHeader()->setDefaultSectionSize(px(300));
    grid_buscar->ordenar_al_pulsar(false);
    // The second argument of both signals is dropped, because the handlers work on the row
    // whatever cell was hit.
    connect(grid_buscar, &GridLista::pulsada, this, [this](int fila, int) { grid_buscar_Click(fila); });
    connect(grid_buscar, &GridLista::doble_pulsada, this, [this](int fila, int) { grid_buscar_DblClick(fila); });
}

void Ficha_Buscar_Clientes::cargar()
{
    colorear_grid(grid_buscar);
    colorear_fondo(Command_Nuevo, g_paleta.color_fondo);
    colorear_fondo(Command_Buscar, g_paleta.color_resalte);
    preparar_grid_clientes();
}

// The order of the columns is a contract with grid_buscar_DblClick, which reads texts 1, 2 and 5
// as name, surnames and telephone. Move a column here and those indexes must move too. ID is given
// width 0, so it takes no room on screen.
void Ficha_Buscar_Clientes::preparar_grid_clientes()
{
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    grid_buscar->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Nombre"), 2800, Dato::Texto, izquierda},
                                 {QStringLiteral("Apellidos"), 2800, Dato::Texto, izquierda},
                                 {QStringLiteral("DNI"), 1750, Dato::Texto, derecha},
                                 {QStringLiteral("Poblacion"), 2000, Dato::Texto, izquierda},
                                 {QStringLiteral("Telefono"), 2000, Dato::Texto, derecha}});
}

void Ficha_Buscar_Clientes::Command_Buscar_Click()
{
    // Texts are passed exactly as typed, with no trimming or check at this point; a box left empty
    // reaches the search as an empty string.
    CriteriosCliente k;
    k.nombre = Text_Cliente[0]->text();
    k.direccion = Text_Cliente[1]->text();
    k.apellidos = Text_Cliente[2]->text();
    k.poblacion = Text_Cliente[3]->text();
    k.telefono = Text_Cliente[4]->text();
    k.provincia = Text_Cliente[5]->text();
    k.dni = Text_Cliente[6]->text();
    k.codigo_postal = Text_Cliente[7]->text();

    // The lambda refers to k by reference, so it may be called only while this method is still
    // running.
    grid_buscar->llenar_lista([&] { return abrir_busqueda_clientes(k); }, {.por_partes = true});
}

void Ficha_Buscar_Clientes::grid_buscar_Click(int fila)
{
    // The current cell moves even on a row without a client; an id of 0 stops just the marking.
    grid_buscar->poner_celda_actual(fila, 0);
    if (grid_buscar->id(fila) == 0) return;
    grid_buscar->marcar_fila(fila);
}

void Ficha_Buscar_Clientes::grid_buscar_DblClick(int fila)
{
    grid_buscar->poner_celda_actual(fila, 0);
    // An id of 0 means the row holds no client. Leaving here keeps the window open and the shared
    // fields as they were, so a stray double click cannot wipe an earlier choice.
    const qint64 id = grid_buscar->id(fila);
    if (id == 0) return;
    g_clientes.id_cliente_preseleccionado = QString::number(id);
    g_clientes.nombre_cliente_preseleccionado = grid_buscar->texto(fila, 1) + QLatin1Char(' ')
                                                + grid_buscar->texto(fila, 2);
    g_clientes.telefono_cliente_preseleccionado = grid_buscar->texto(fila, 5);
    hide();
}

void Ficha_Buscar_Clientes::Command_Nuevo_Click()
{
    // What the three values held, for when no client is taken from the card.
    const QString nombre = g_clientes.nombre_cliente_preseleccionado;
    const QString id = g_clientes.id_cliente_preseleccionado;
    const QString telefono = g_clientes.telefono_cliente_preseleccionado;
    // The lambda writes back the three copies taken above. They must be taken before the mark is
    // set, or the mark itself would be restored as a name.
    auto restaurar = [&] {
        g_clientes.nombre_cliente_preseleccionado = nombre;
        g_clientes.id_cliente_preseleccionado = id;
        g_clientes.telefono_cliente_preseleccionado = telefono;
    };

    // The mark works as a signal in both directions. The card words its message differently when
    // it finds it, and replaces it with the client's full name after a successful save. If it is
    // still there afterwards, nothing was stored; that also covers a card already on screen, where
    // the call returns at once.
    g_clientes.nombre_cliente_preseleccionado = MARCA_CLIENTE_NUEVO;
    abrir_ficha_cliente_nueva(this);
    if (g_clientes.nombre_cliente_preseleccionado == MARCA_CLIENTE_NUEVO) {
        restaurar();
        return;
    }
    if (mensaje(QStringLiteral("¿Desea seleccionar el nuevo cliente?"), Botones::SiNo) != Respuesta::Si) {
        restaurar();
        return;
    }
    // The new client's own telephone, never the one of the client chosen before.
    try {
        bool ok = false;
        // An id that is no number skips the read and gives an empty telephone, as does a client
        // that is no longer found.
        const qint64 nuevo = g_clientes.id_cliente_preseleccionado.toLongLong(&ok);
        const auto c = ok ? leer_cliente(nuevo) : std::nullopt;
        g_clientes.telefono_cliente_preseleccionado = c ? c->telefono : QString();
    } catch (const ErrorBD&) {
        g_clientes.telefono_cliente_preseleccionado.clear(); // the name and id are handed over all the same
    }
    close();
}

void Ficha_Buscar_Clientes::Salir_Click() { close(); }

void abrir_buscar_clientes(QWidget* padre) { mostrar_selector<Ficha_Buscar_Clientes>(padre); }

} // namespace velmora
