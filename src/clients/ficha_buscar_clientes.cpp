#include "clients/ficha_buscar_clientes.h"

#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "core/base_datos.h"
#include "core/controles.h"
#include "core/globales.h"
#include "core/grid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace velmora {

namespace {

constexpr int ULTIMA_COLUMNA = 5;
constexpr int ALTO_MENU = 300;   // twips taken by the menu bar above the design

struct Columna {
    const char* cabecera;
    int ancho;                    // twips
    Qt::Alignment alineacion;
};

const Columna columnas[] = {
    {"ID", 0, Qt::AlignLeft | Qt::AlignVCenter},
    {"Nombre", 2800, Qt::AlignLeft | Qt::AlignVCenter},
    {"Apellidos", 2800, Qt::AlignLeft | Qt::AlignVCenter},
    {"DNI", 1750, Qt::AlignRight | Qt::AlignVCenter},
    {"Poblacion", 2000, Qt::AlignLeft | Qt::AlignVCenter},
    {"Telefono", 2000, Qt::AlignRight | Qt::AlignVCenter},
};

QTableWidgetItem* celda(const QString& texto, int columna)
{
    auto* it = new QTableWidgetItem(texto);
    it->setTextAlignment(columnas[columna].alineacion);
    return it;
}

} // namespace

Ficha_Buscar_Clientes::Ficha_Buscar_Clientes(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Buscar_Clientes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(11985), px(5085 + ALTO_MENU));

    Menu = new QMenuBar(this);
    Menu->setNativeMenuBar(false);
    Salir = Menu->addAction(QStringLiteral("Cerrar"));
    Salir->setObjectName(QStringLiteral("Salir"));
    Menu->setGeometry(0, 0, width(), px(ALTO_MENU));
    connect(Salir, &QAction::triggered, this, &Ficha_Buscar_Clientes::Salir_Click);

    auto* contenido = new QWidget(this);
    contenido->setGeometry(0, px(ALTO_MENU), width(), px(5085));

    Label6 = crear_etiqueta(contenido, QStringLiteral("Label6"), QStringLiteral("Buscar Clientes"), 120, 60, 11745, 330);
    QFont titulo = Label6->font();
    titulo.setBold(true);
    titulo.setPointSize(titulo.pointSize() + 2);
    Label6->setFont(titulo);
    Label6->setAlignment(Qt::AlignCenter);

    // Left column: Nombre, Apellidos, Teléfono, D.N.I; right column: Dirección,
    // Población, Provincia, C.P. The tab order follows the boxes' numbers.
    const char* titulos[8] = {"Nombre:", "Dirección:", "Apellidos:", "Población:",
                              "Teléfono:", "Provincia:", "D.N.I:", "C.P:"};
    for (int i = 0; i < 8; ++i) {
        const int fila = i / 2;
        const int izquierda = i % 2 == 0 ? 120 : 4560;
        const int arriba = 480 + fila * 360;
        Label_Cliente[i] = crear_etiqueta(contenido, QStringLiteral("Label_Cliente_%1").arg(i),
                                          QString::fromUtf8(titulos[i]), izquierda, arriba + 30, 1080, 285);
        Label_Cliente[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Cliente[i] = crear_control<QLineEdit>(contenido, QStringLiteral("Text_Cliente_%1").arg(i),
                                                   izquierda + 1200, arriba, 3120, 315);
    }
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(Text_Cliente[i], Text_Cliente[i + 1]);

    Command_Buscar = crear_boton(contenido, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"),
                                 9120, 480, 2700, 495);
    Command_Nuevo = crear_boton(contenido, QStringLiteral("Command_Nuevo"), QStringLiteral("Añadir Cliente"),
                                9120, 1080, 2700, 495);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Buscar_Clientes::Command_Buscar_Click);
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Buscar_Clientes::Command_Nuevo_Click);

    grid_buscar = crear_control<QTableWidget>(contenido, QStringLiteral("grid_buscar"), 120, 1980, 11745, 2985);
    grid_buscar->verticalHeader()->hide();
    connect(grid_buscar, &QTableWidget::cellClicked, this, [this](int fila, int) { grid_buscar_Click(fila); });
    connect(grid_buscar, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { grid_buscar_DblClick(fila); });
}

void Ficha_Buscar_Clientes::cargar()
{
    colorear_grid(grid_buscar);
    colorear_fondo(Command_Nuevo, g.color_fondo);
    colorear_fondo(Command_Buscar, g.color_resalte);
    preparar_grid_clientes();
}

void Ficha_Buscar_Clientes::preparar_grid_clientes()
{
    columna.clear();
    grid_buscar->setColumnCount(ULTIMA_COLUMNA + 1);
    QStringList cabeceras;
    for (int c = 0; c <= ULTIMA_COLUMNA; ++c) {
        cabeceras << QString::fromLatin1(columnas[c].cabecera);
        grid_buscar->setColumnWidth(c, px(columnas[c].ancho));
    }
    grid_buscar->setHorizontalHeaderLabels(cabeceras);
    grid_buscar->setColumnHidden(0, true);
    if (grid_buscar->rowCount() > 0) poner_celda_actual(grid_buscar, 0, 0);
}

void Ficha_Buscar_Clientes::Command_Buscar_Click()
{
    grid_buscar->clearContents();
    grid_buscar->setRowCount(1);
    preparar_grid_clientes();

    CriteriosCliente k;
    k.nombre = Text_Cliente[0]->text();
    k.direccion = Text_Cliente[1]->text();
    k.apellidos = Text_Cliente[2]->text();
    k.poblacion = Text_Cliente[3]->text();
    k.telefono = Text_Cliente[4]->text();
    k.provincia = Text_Cliente[5]->text();
    k.dni = Text_Cliente[6]->text();
    k.codigo_postal = Text_Cliente[7]->text();

    QVector<FilaCliente> filas;
    try {
        filas = buscar_clientes(k);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    if (filas.isEmpty()) return;

    grid_buscar->setUpdatesEnabled(false);
    grid_buscar->setRowCount(int(filas.size()));
    for (int f = 0; f < filas.size(); ++f) {
        const FilaCliente& c = filas[f];
        grid_buscar->setItem(f, 0, celda(QString::number(c.id), 0));
        grid_buscar->setItem(f, 1, celda(c.nombre, 1));
        grid_buscar->setItem(f, 2, celda(c.apellidos, 2));
        grid_buscar->setItem(f, 3, celda(c.dni, 3));
        grid_buscar->setItem(f, 4, celda(c.poblacion, 4));
        grid_buscar->setItem(f, 5, celda(c.telefono, 5));
    }
    grid_buscar->setUpdatesEnabled(true);
}

QString Ficha_Buscar_Clientes::id_de_fila(int fila) const
{
    if (fila < 0 || fila >= grid_buscar->rowCount()) return {};
    const QTableWidgetItem* it = grid_buscar->item(fila, 0);
    return it ? it->text() : QString();
}

void Ficha_Buscar_Clientes::grid_buscar_Click(int fila)
{
    poner_celda_actual(grid_buscar, fila, 0);
    if (id_de_fila(fila).isEmpty()) return;
    marcar_fila_grid(columna, color_columna, grid_buscar, ULTIMA_COLUMNA, fila);
}

void Ficha_Buscar_Clientes::grid_buscar_DblClick(int fila)
{
    poner_celda_actual(grid_buscar, fila, 0);
    const QString id = id_de_fila(fila);
    if (id.isEmpty()) return;
    auto texto = [&](int c) {
        const QTableWidgetItem* it = grid_buscar->item(fila, c);
        return it ? it->text() : QString();
    };
    g.id_cliente_preseleccionado = id;
    g.nombre_cliente_preseleccionado = texto(1) + QLatin1Char(' ') + texto(2);
    g.telefono_cliente_preseleccionado = texto(5);
    hide();
}

void Ficha_Buscar_Clientes::Command_Nuevo_Click()
{
    // What the three values held, for when no client is taken from the card.
    const QString nombre = g.nombre_cliente_preseleccionado;
    const QString id = g.id_cliente_preseleccionado;
    const QString telefono = g.telefono_cliente_preseleccionado;
    auto restaurar = [&] {
        g.nombre_cliente_preseleccionado = nombre;
        g.id_cliente_preseleccionado = id;
        g.telefono_cliente_preseleccionado = telefono;
    };

    g.nombre_cliente_preseleccionado = MARCA_CLIENTE_NUEVO;
    abrir_ficha_cliente_nueva(this);
    if (g.nombre_cliente_preseleccionado == MARCA_CLIENTE_NUEVO) {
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
        const qint64 nuevo = g.id_cliente_preseleccionado.toLongLong(&ok);
        const auto c = ok ? leer_cliente(nuevo) : std::nullopt;
        g.telefono_cliente_preseleccionado = c ? c->telefono : QString();
    } catch (const ErrorBD&) {
        g.telefono_cliente_preseleccionado.clear();   // the name and id are handed over all the same
    }
    close();
}

void Ficha_Buscar_Clientes::Salir_Click() { close(); }

void Ficha_Buscar_Clientes::closeEvent(QCloseEvent* e)
{
    descargada_ = true;
    Pantalla::closeEvent(e);
}

} // namespace velmora
