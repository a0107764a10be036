/*
 * Lists the recorded contracts in a grid, all of them or one property's, and acts on the current
 * row. The ways to filter meet in rellenar_lista_contratos, whose argument is 0 for all contracts,
 * a positive id for one property and -1 for an empty list. The option buttons take what they need
 * from the current row through celda, leave it in the shared hand-over values and open the
 * matching card, screen or document. A property chosen in the picker comes back through g_casas
 * and is used up by activar.
 */
#include "contracts/ficha_listados_contratos.h"

#include "clients/clientes_servicios.h"
#include "contracts/contratos_datos.h"
#include "contracts/documento_contrato.h"
#include "contracts/ficha_modificar_contrato.h"
#include "contracts/listas_contratos.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_contratos.h"
#include "properties/casas_servicios.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace velmora {

// Builds and connects the controls without any data; colours, properties and contracts wait for
// cargar.
Ficha_Listados_Contratos::Ficha_Listados_Contratos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Listados_Contratos"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 15000, 8100);
    // The menu bar is looked up by its object name and used straight away, so crear_cuerpo_ventana
    // must have run before and have made a QMenuBar called "Menu".
    Mostrar_Todos = findChild<QMenuBar*>(QStringLiteral("Menu"))->addAction(QStringLiteral("Mostrar Todos"));
    Mostrar_Todos->setObjectName(QStringLiteral("Mostrar_Todos"));
    connect(Mostrar_Todos, &QAction::triggered, this, [this] { Mostrar_Todos_Click(); });

    Label_Titulo = crear_titulo(c, QStringLiteral("Listado de Contratos"), 14970);
    Label_Vivienda = crear_etiqueta(c, QStringLiteral("Label_Vivienda"), QStringLiteral("Seleccione una Vivienda:"),
                                    120, 465, 2700, 285);
    poner_negrita(Label_Vivienda);
    Combo_Casas = crear_control<Desplegable>(c, QStringLiteral("Combo_Casas"), 2880, 420, 5700, 345);
    // Editable so that an address can be typed, and so that activar can show one as plain text
    // whether or not it is an entry.
    Combo_Casas->setEditable(true);
    al_escoger(Combo_Casas, this, [this] { Combo_Casas_Click(); });
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 8700, 390, 480, 405);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture_Buscar->setToolTip(QStringLiteral("Buscar"));
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { Picture_Buscar_Click(); });

    grid_contratos = crear_control<GridLista>(c, QStringLiteral("grid_contratos"), 120, 900, 14760, 6045);
    // The order of the columns has to agree with the columna_contrato positions that celda is
    // asked for. The three ids have width 0: they take no room on the screen but can still be read
    // from the row.
    grid_contratos->poner_columnas({
        {QStringLiteral("ID"), 0, Dato::Entero},
        {QStringLiteral("Referencia"), 1500},
        {QStringLiteral("Propietario"), 2500},
        {QStringLiteral("Dirección"), 2600},
        {QStringLiteral("Cliente"), 2600},
        {QStringLiteral("Teléfono"), 1500},
        {QStringLiteral("Plantilla Contrato"), 3000},
        {QStringLiteral("ID Casa"), 0, Dato::Entero},
        {QStringLiteral("ID Cliente"), 0, Dato::Entero},
    });
    grid_contratos->poner_ultima_columna(columna_contrato::ID_CASA);
    // The clicked column is dropped, as a click on any cell stands for its whole row.
    connect(grid_contratos, &GridLista::pulsada, this, [this](int fila, int) { grid_contratos_Click(fila); });

    barra_ = crear_barra_opciones(c, 120, 7035, 14760, 885);
    Frame_Opciones = barra_.Frame_Opciones;
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Vivienda"), DibujoBoton::Ficha, 510, 75);
    Picture_Ver_Cliente = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Cliente"),
                                             QStringLiteral("Ver Cliente"), DibujoBoton::Ficha, 4155, 75);
    Picture_Modificar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Modificar"),
                                           QStringLiteral("Modificar"), DibujoBoton::Portapapeles, 7800, 75);
    Picture_Word = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Word"), QStringLiteral("Ver Contrato"),
                                      DibujoBoton::Impresora, 11445, 75);
    colocar_barra_opciones(barra_, 660, {Picture_Ver_Casa, Picture_Ver_Cliente, Picture_Modificar, Picture_Word});
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, [this] { Picture_Ver_Casa_Click(); });
    connect(Picture_Ver_Cliente, &QToolButton::clicked, this, [this] { Picture_Ver_Cliente_Click(); });
    connect(Picture_Modificar, &QToolButton::clicked, this, [this] { Picture_Modificar_Click(); });
    connect(Picture_Word, &QToolButton::clicked, this, [this] { Picture_Word_Click(); });
}

// Fills the combo before calling Mostrar_Todos_Click, which then clears whatever entry or text the
// filling left, so the screen starts with the whole list and no property named.
void Ficha_Listados_Contratos::cargar()
{
    colorear_grid(grid_contratos);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    // With no letter colour set, the labels keep the palette they have. Otherwise each palette is
    // copied and only its WindowText role is changed, which keeps the other roles.
    if (!g_paleta.color_letra.isEmpty())
        for (QLabel* l : {Label_Titulo, Label_Vivienda}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra));
            l->setPalette(p);
        }
    rellenar_combo_casas(Combo_Casas);
    Mostrar_Todos_Click();
}

void Ficha_Listados_Contratos::activar()
{
    Combo_Casas->setFocus();
    // The picker's choice filters the list once; later returns to this screen (from a
    // card, from the reassignment) leave the list as the user left it.
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // The id and the address are both taken before the shared values are cleared. The clearing
    // makes the choice count once: the next activation finds an empty address and leaves above.
    const qint64 id = casa_preseleccionada();
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    g_casas.direccion_casa_preseleccionada.clear();
    g_casas.id_casa_preseleccionada.clear();
    // findData gives -1 for an id that is not in the combo, which leaves no entry chosen. The
    // address is written after setCurrentIndex because changing the index rewrites the edit text.
    const int i = Combo_Casas->findData(id);
    Combo_Casas->setCurrentIndex(i);
    Combo_Casas->setEditText(direccion);
    // Without a valid id the argument is -1, not 0, since 0 would list every contract under the
    // address shown.
    rellenar_lista_contratos(id > 0 ? id : -1);
}

// The one place where rows reach the grid: consulta_contratos makes the query from the id and
// llenar_lista runs it into the list.
void Ficha_Listados_Contratos::rellenar_lista_contratos(qint64 id_casa)
{
    grid_contratos->llenar_lista(consulta_contratos(id_casa),
                                 {.icono_error = Icono::Critico, .rayas = columna_contrato::ID_CASA});
}

// Filters by the property in the combo: id 12 is passed on as 12, while 0 or less becomes -1.
void Ficha_Listados_Contratos::Combo_Casas_Click()
{
    const qint64 id = id_elegido(Combo_Casas);
    // A typed address that is no property's lists nothing.
    rellenar_lista_contratos(id > 0 ? id : -1);
}

void Ficha_Listados_Contratos::Mostrar_Todos_Click()
{
    // Neither an entry nor typed text may stay, or the combo would name one property above a list
    // of all.
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(QString());
    rellenar_lista_contratos(0);
    // The buttons work on a current row, so they are hidden until a row of the new list is
    // clicked.
    Frame_Opciones->hide();
}

void Ficha_Listados_Contratos::grid_contratos_Click(int fila)
{
    if (fila < 0 || fila >= grid_contratos->filas()) return;
    grid_contratos->marcar_fila(fila);
    // The options appear only for a row that holds a real contract id; other rows are just marked.
    if (grid_contratos->id(fila) > 0) Frame_Opciones->show();
}

// Gives empty text when there is no current row, so a handler can test the value it needs rather
// than the row; the property and reassignment buttons stop on an empty id.
QString Ficha_Listados_Contratos::celda(int columna) const
{
    const int fila = grid_contratos->fila_actual();
    return fila < 0 ? QString() : grid_contratos->texto(fila, columna);
}

// Nothing is read back here: the picked property arrives in g_casas and activar applies it.
void Ficha_Listados_Contratos::Picture_Buscar_Click() { abrir_ficha_buscar(this); }

void Ficha_Listados_Contratos::Picture_Ver_Casa_Click()
{
    const QString id = celda(columna_contrato::ID_CASA);
    if (id.isEmpty()) return;
    g_casas.id_casa_seleccionada = id;
    ver_ficha_casa(id);
}

void Ficha_Listados_Contratos::Picture_Ver_Cliente_Click()
{
    const QString id = celda(columna_contrato::ID_CLIENTE);
    // A contract may have no client to show: empty text and "0" both end in the message instead of
    // opening a card.
    if (id.isEmpty() || id == QLatin1String("0")) {
        mensaje(QStringLiteral("No se ha podido encontrar el cliente"), Botones::Aceptar, Icono::Critico);
        return;
    }
    g_clientes.id_cliente_seleccionado = id;
    ver_ficha_cliente(id);
}

void Ficha_Listados_Contratos::Picture_Modificar_Click()
{
    const QString id = celda(columna_contrato::ID);
    if (id.isEmpty()) return;
    g_contratos.id_contrato_actual = id;
    // Address and template go along as the row shows them, so the reassignment screen can display
    // them without reading the contract again.
    g_casas.direccion_casa_combo = celda(columna_contrato::DIRECCION);
    abrir_modificar_contrato(id, g_casas.direccion_casa_combo, celda(columna_contrato::PLANTILLA), this);
}

void Ficha_Listados_Contratos::Picture_Word_Click()
{
    const QString plantilla = celda(columna_contrato::PLANTILLA);
    g_contratos.id_contrato_actual = celda(columna_contrato::ID);
    g_contratos.id_contrato_generado = g_contratos.id_contrato_actual;
    // The document the merge wrote for this property and template, edits included,
    // else a new one from the data as they stand.
    const QString ruta = ruta_documento_contrato(celda(columna_contrato::ID_CASA).toLongLong(), plantilla);
    // The answer decides the branch, so the call has finished while ruta still exists, which is
    // what allows the capture by reference.
    if (leer_aparte([&ruta] { return existe_fichero(ruta); })) { // looked for beside the windows
        if (!escritorio().abrir_en_procesador_textos(ruta))
            mostrar_error(QStringLiteral("No se ha podido abrir el documento ") + ruta, Icono::Ninguno);
        // Leaves even if the word processor could not open the file: an existing document is not
        // generated again from here, which keeps the edits made in it.
        return;
    }
    generar_documento_contrato(g_contratos.id_contrato_generado, plantilla);
}

} // namespace velmora
