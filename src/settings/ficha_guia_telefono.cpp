/*
 * Builds and runs the screen of the telephone and address directory: a form of twelve boxes above
 * a searchable grid. On loading, the controls are painted and the grid lists the whole directory.
 * A click on a row reads that entry in full by its id, puts it in the boxes and keeps the id in
 * id_guia, on which changing and deleting depend. modo_edicion() decides which buttons show, so a
 * new entry can only be stored and a loaded one only changed, deleted or left for a new one.
 */
#include "settings/ficha_guia_telefono.h"

#include "core/cargando.h"
#include "core/controles.h"
#include "core/escritura.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "settings/referencias_datos.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace velmora {

namespace {

// Shared by Modificar and Eliminar; Eliminar also shows it itself when no row has been clicked
// yet.
const QString NO_ENCONTRADO = QStringLiteral("No se ha podido encontrar el registro, vuelva a seleccionarlo");

// One caption and the place of its box, in the units of the window body (14655 by 8100). There is
// no height because every box made from the table is 300 high.
struct Caja {
    const char* titulo;
    int izquierda, arriba, ancho;
};
// Boxes 0 to 10 in index order (their labels stand to their left).
const Caja CAJAS[11] = {
    {"Nombre:", 4020, 345, 2880},     {"Direccion:", 4020, 735, 2880},      {"Poblacion:", 4020, 1140, 2880},
    {"Provincia:", 4020, 1530, 2880}, {"Codigo Postal:", 4020, 1920, 1380}, {"DNI/NIF:", 8985, 345, 1800},
    {"Telefono:", 8985, 735, 2505},   {"Fax:", 8985, 1140, 2505},           {"Movil:", 8985, 1530, 2505},
    {"E-Mail:", 8985, 1920, 3705},    {"Web:", 8985, 2310, 3720},
};

} // namespace

// Places the controls and connects them, nothing more: colours, search columns and entries wait
// for cargar().
Ficha_Guia_Telefono::Ficha_Guia_Telefono(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Guia_Telefono"));
    setWindowTitle(QStringLiteral("Velmora - Teléfonos y  Direcciones de Interés"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    const QFont negrita = letra(QStringLiteral("Verdana"), 8.25, true);

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"),
                                  QStringLiteral("Teléfonos y Direcciones de Interés"), 0, 0, 14610, 300);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    for (int i = 0; i < 11; ++i) {
        const Caja& k = CAJAS[i];
        // Captions end just short of their box. Boxes 0 to 4: 2385 + 1575 = 3960 for a box at
        // 4020; box 5: 6930 + 1995 = 8925 for a box at 8985; the rest: 7335 + 1575 = 8910, also
        // for 8985.
        const int izquierda = i < 5 ? 2385 : (i == 5 ? 6930 : 7335);
        const int ancho = i == 5 ? 1995 : 1575;
        // The 30 centres a caption 240 high on a box 300 high. The object name matters: cargar()
        // finds the captions to paint by "Label_" and digits.
        QLabel* l = crear_etiqueta(c, QStringLiteral("Label_%1").arg(i), QString::fromUtf8(k.titulo), izquierda,
                                   k.arriba + 30, ancho, 240);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Datos[i] = crear_control<CajaTexto>(c, QStringLiteral("Text_Datos_%1").arg(i), k.izquierda, k.arriba,
                                                 k.ancho, 300);
    }
    crear_etiqueta(c, QStringLiteral("Label_11"), QStringLiteral("Notas:"), 2175, 2520, 1575, 225);
    // The notes take several lines, so they stand outside the Text_Datos array, and whatever
    // clears, fills or reads the boxes has to deal with them separately.
    Text_Datos_11 = crear_control<CajaVariasLineas>(c, QStringLiteral("Text_Datos_11"), 2175, 2745, 7335, 1260);
    // Enter moves on in index order: nombre .. web, then the notes.
    for (int i = 0; i + 1 < 11; ++i) setTabOrder(Text_Datos[i], Text_Datos[i + 1]);
    setTabOrder(Text_Datos[10], Text_Datos_11);

    Command_Nueva = crear_boton(c, QStringLiteral("Command_Nueva"), QStringLiteral("Nueva"), 10605, 2970, 1440, 345);
    Command_Modificar = crear_boton(c, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"), 9750, 3375,
                                    1440, 345);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 11265, 3375, 1440,
                                   345);
    // Guardar spans 3180 to 3525 and so overlaps Nueva (2970 to 3315) and the row that starts at
    // 3375. The layout works because modo_edicion() never shows it together with the other three.
    Command_Guardar = crear_boton(c, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 10605, 3180, 1440,
                                  345);
    for (QPushButton* b : {Command_Nueva, Command_Modificar, Command_Eliminar, Command_Guardar}) b->setFont(negrita);

    Picture_Buscar = crear_control<QWidget>(c, QStringLiteral("Picture_Buscar"), 90, 4200, 14505, 510);
    QLabel* buscar = crear_etiqueta(Picture_Buscar, QStringLiteral("Label_12"), QStringLiteral("Buscar:"), 45, 90, 930,
                                    240);
    buscar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buscar->setFont(negrita);
    Text_Buscar = crear_control<CajaTexto>(Picture_Buscar, QStringLiteral("Text_Buscar"), 1035, 60, 2910, 300);
    enter_propio(Text_Buscar);
    Combo_Buscar = crear_control<Desplegable>(Picture_Buscar, QStringLiteral("Combo_Buscar"), 3990, 60, 1980, 315);
    Command_Todos = crear_boton(Picture_Buscar, QStringLiteral("Command_Todos"), QStringLiteral("Mostrar Todos"), 6090,
                                60, 1800, 315);
    Command_Todos->setFont(negrita);

    grid_guia = crear_control<GridLista>(c, QStringLiteral("grid_guia"), 75, 4770, 14490, 3135);
    grid_guia->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    poner_letra_cabecera(grid_guia->horizontalHeader(), letra(QStringLiteral("Segoe UI"), 9.75, true));
    // Width 0 keeps the id out of sight while grid_guia_Click() can still get it from the row.
    grid_guia->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                               {QStringLiteral("Nombre"), 3000},
                               {QStringLiteral("Direccion"), 2500},
                               {QStringLiteral("Poblacion"), 1850},
                               {QStringLiteral("Provincia"), 1850},
                               {QStringLiteral("Telefono"), 2400},
                               {QStringLiteral("Movil"), 2400}});
    // The list keeps the order of the table, as the directory was entered.
    grid_guia->ordenar_al_pulsar(false);

    al_escoger(Combo_Buscar, this, [this] { Combo_Buscar_Click(); });
    connect(Command_Todos, &QPushButton::clicked, this, &Ficha_Guia_Telefono::Command_Todos_Click);
    // The signal also brings the column, which is dropped: a click anywhere in the row loads the
    // entry.
    connect(grid_guia, &GridLista::pulsada, this, [this](int fila, int) { grid_guia_Click(fila); });
    connect(Command_Nueva, &QPushButton::clicked, this, &Ficha_Guia_Telefono::Command_Nueva_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Guia_Telefono::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Guia_Telefono::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Guia_Telefono::Command_Eliminar_Click);
}

void Ficha_Guia_Telefono::cargar()
{
    // The search box has no focus colours; the notes box has them like the other entries.
    color_de_foco(Text_Buscar, false);
    color_de_foco(Text_Datos_11, true);
    pintar_control(Picture_Buscar, g_paleta.color_resalte, QPalette::Window);
    // The search is recursive, so it also reaches Label_12 inside Picture_Buscar. Label_Titulo has
    // no digits after the underscore and keeps its own colour.
    for (QLabel* l : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label_\\d+$"))))
        pintar_control(l, g_paleta.color_letra, QPalette::WindowText);
    pintar_control(Command_Todos, g_paleta.color_resalte);
    pintar_control(Command_Guardar, g_paleta.color_resalte);
    pintar_control(Command_Modificar, g_paleta.color_resalte);
    pintar_control(Command_Nueva, g_paleta.color_fondo);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    // The form opens ready for a new entry, with Guardar as its only button.
    modo_edicion(false);
    Combo_Buscar->clear();
    Combo_Buscar->addItems(columnas_busqueda_guia());
    // Qt makes the first item current when an empty combo is filled; -1 undoes that, so no column
    // looks chosen before the user picks one.
    Combo_Buscar->setCurrentIndex(-1);
    preparar_grid_guia();
    rellenar_grid_guia();
}

// True means that the boxes belong to a stored entry, false that they are for a new one. Only a
// click on a grid row passes true.
void Ficha_Guia_Telefono::modo_edicion(bool edicion)
{
    Command_Guardar->setHidden(edicion);
    Command_Nueva->setHidden(!edicion);
    Command_Modificar->setHidden(!edicion);
    Command_Eliminar->setHidden(!edicion);
}

void Ficha_Guia_Telefono::preparar_grid_guia()
{
    // The header and one empty row.
    grid_guia->vaciar();
    grid_guia->modelo()->poner_filas(1);
}

void Ficha_Guia_Telefono::rellenar_grid_guia(const QString& columna, const QString& texto)
{
    // Qt stacks override cursors, so this call is paired with restoreOverrideCursor() below. A
    // return added between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mostrar_cargando();
    // The second, fourth, ... entries in color_resalte.
    grid_guia->llenar_lista([&] { return cursor_guia(columna, texto); }, {.rayas = 6});
    cerrar_cargando();
    QApplication::restoreOverrideCursor();
}

// Choosing a column is what starts the search, so the text has to be typed first. The item's own
// text goes to cursor_guia() as the column, which is why the combo must hold the names just as
// columnas_busqueda_guia() gives them.
void Ficha_Guia_Telefono::Combo_Buscar_Click()
{
    if (Text_Buscar->text().isEmpty()) {
        mensaje(QStringLiteral("Tiene que indicar un criterio de búsqueda."), Botones::Aceptar, Icono::Critico);
        return;
    }
    rellenar_grid_guia(Combo_Buscar->currentText(), Text_Buscar->text());
}

// The default empty column and text lift the filter; the search box and the combo keep what they
// show.
void Ficha_Guia_Telefono::Command_Todos_Click() { rellenar_grid_guia(); }

void Ficha_Guia_Telefono::limpiar_campos_guia()
{
    for (CajaTexto* t : Text_Datos) t->clear();
    Text_Datos_11->clear();
}

void Ficha_Guia_Telefono::cargar_campos_guia(const EntradaGuia& e)
{
    // The order must match CAJAS and campos_guia(). Index 8, for example, is captioned "Movil:",
    // gets e.movil here and is read back into e.movil there; a shift in one place would store
    // values under the wrong field.
    const QString valores[11] = {e.nombre, e.direccion, e.poblacion, e.provincia, e.codigo_postal, e.dni, e.telefono,
                                 e.fax,    e.movil,     e.email,     e.web};
    for (int i = 0; i < 11; ++i) Text_Datos[i]->setText(valores[i]);
    Text_Datos_11->setPlainText(e.notas);
}

// Counterpart of cargar_campos_guia(). Texts are taken as typed, without trimming, and the id is
// not set here: it travels apart, in id_guia.
EntradaGuia Ficha_Guia_Telefono::campos_guia() const
{
    EntradaGuia e;
    e.nombre = Text_Datos[0]->text();
    e.direccion = Text_Datos[1]->text();
    e.poblacion = Text_Datos[2]->text();
    e.provincia = Text_Datos[3]->text();
    e.codigo_postal = Text_Datos[4]->text();
    e.dni = Text_Datos[5]->text();
    e.telefono = Text_Datos[6]->text();
    e.fax = Text_Datos[7]->text();
    e.movil = Text_Datos[8]->text();
    e.email = Text_Datos[9]->text();
    e.web = Text_Datos[10]->text();
    e.notas = Text_Datos_11->toPlainText();
    return e;
}

void Ficha_Guia_Telefono::grid_guia_Click(int fila)
{
    const qint64 id = grid_guia->id(fila);
    // Id 0 counts as a row without an entry: boxes, id_guia and buttons stay as they were.
    if (id == 0) return;
    id_guia = QString::number(id);
    // Cleared before the read, so that an entry that is gone or can't be read leaves empty boxes
    // and not the previous entry's data under the new id. The empty name then stops Modificar.
    limpiar_campos_guia();
    try {
        if (const auto e = leer_aparte([id] { return leer_entrada_guia(id); })) cargar_campos_guia(*e);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    modo_edicion(true);
}

// id_guia keeps the last entry, but the buttons that use it are hidden until a row is clicked
// again.
void Ficha_Guia_Telefono::Command_Nueva_Click()
{
    limpiar_campos_guia();
    modo_edicion(false);
    Text_Datos[0]->setFocus();
}

bool Ficha_Guia_Telefono::nombre_indicado()
{
    // A name of blanks is as missing as an empty one.
    if (!Text_Datos[0]->text().trimmed().isEmpty()) return true;
    Text_Datos[0]->setFocus();
    return false;
}

void Ficha_Guia_Telefono::Command_Guardar_Click()
{
    if (!nombre_indicado()) return;
    try {
        // The boxes are copied first, so the function handed to guardar_aparte() touches no
        // widget.
        const EntradaGuia e = campos_guia();
        // A result of 0 means that the name is already taken. The boxes stay filled, so only the
        // name has to be corrected.
        if (guardar_aparte([&e] { return anadir_entrada_guia(e); }) == 0) {
            mensaje(QStringLiteral("El nombre ya existe, deberá indicar otro nombre para poder almacenar los datos."),
                    Botones::Aceptar, Icono::Critico);
            Text_Datos[0]->setFocus();
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mensaje(QStringLiteral("Los datos han sido almacenados."), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Guia_Telefono::Command_Modificar_Click()
{
    if (!nombre_indicado()) return;
    const QString id = id_guia;
    const EntradaGuia e = campos_guia();
    // An empty id makes the function false before toLongLong() or the database is reached, which
    // leads to the NO_ENCONTRADO message.
    escribir_y_avisar([&] { return !id.isEmpty() && modificar_entrada_guia(id.toLongLong(), e); }, NO_ENCONTRADO,
                      QStringLiteral("Los datos se han modificado correctamente."), Icono::Ninguno);
}

void Ficha_Guia_Telefono::Command_Eliminar_Click()
{
    // Tested before the question, so the user is not asked to confirm a deletion with no entry
    // behind it.
    if (id_guia.isEmpty()) {
        mensaje(NO_ENCONTRADO, Botones::Aceptar, Icono::Critico);
        return;
    }
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar el registro?"), Botones::SiNo) != Respuesta::Si) return;
    // The entry goes by its id; what the boxes hold at this moment plays no part.
    const qint64 id = id_guia.toLongLong();
    escribir_y_avisar([id] { return borrar_entrada_guia(id); }, NO_ENCONTRADO,
                      QStringLiteral("Los datos se han eliminado correctamente"), Icono::Ninguno);
}

} // namespace velmora
