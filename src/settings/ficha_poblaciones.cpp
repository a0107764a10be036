/*
 * Runs the screen that keeps provinces and their towns, each half with a list, entry boxes and its
 * own set of buttons. The halves are linked: choosing a province refills the town list, and the
 * same read fills both the province list and the combo used for towns. List rows carry the
 * record's id as user data, and the handlers take id and text from the selected row. Each half
 * switches on its own between adding and editing. Two free functions at the end offer the town
 * list and the province of a town to callers outside the class.
 */
#include "settings/ficha_poblaciones.h"

#include "core/controles.h"
#include "core/escritura.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "settings/ajustes_servicios.h"
#include "settings/referencias_datos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

const QString NO_ENCONTRADO = QStringLiteral("No se ha podido encontrar el registro, vuelve a seleccionarlo");

void informar(const QString& texto) { mensaje(texto, Botones::Aceptar, Icono::Informacion); }

// Id of the selected row, or 0 when there is none. In Qt the current row need not be a selected
// one, so both are tested; callers treat 0 as "no record".
qint64 id_de(const QListWidget* lista)
{
    const QListWidgetItem* item = lista->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

// The same test as id_de(). Without a selected row it gives an empty string, which
// rellenar_poblaciones() takes as "every town".
QString texto_de(const QListWidget* lista)
{
    const QListWidgetItem* item = lista->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

// Builds both halves with the two helpers below and connects them; colours and data are left to
// cargar().
Ficha_Poblaciones::Ficha_Poblaciones(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Poblaciones"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 7605, 4335);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    const QFont negrita = letra(QStringLiteral("Verdana"), 8.25, true);

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Provincias y Poblaciones"), 0, 15,
                                  7605, 240);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setFont(negrita);

    // Also stores the label in Label_Opcion, which cargar() walks to colour them, so each call
    // needs an index of its own. Labels end at 2040 + 1200 = 3240, just before the boxes at 3300.
    auto etiqueta = [&](QWidget* marco, int i, const QString& texto, int arriba) {
        Label_Opcion[i] = crear_etiqueta(marco, QStringLiteral("Label_Opcion_%1").arg(i), texto, 2040, arriba, 1200,
                                         255);
        Label_Opcion[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // The buttons come back through references to the members. All four have the same type, so the
    // compiler won't notice a wrong order at the call: it is Modificar, Guardar, Eliminar, Añadir.
    auto botones = [&](QWidget* marco, const QString& sufijo, int arriba, QPushButton*& modificar,
                       QPushButton*& guardar, QPushButton*& eliminar, QPushButton*& anadir) {
        modificar = crear_boton(marco, QStringLiteral("Command_Modificar_") + sufijo, QStringLiteral("Modificar"), 2400,
                                arriba, 1300, 330);
        guardar = crear_boton(marco, QStringLiteral("Command_Guardar_") + sufijo, QStringLiteral("Guardar"), 3780,
                              arriba, 1300, 330);
        eliminar = crear_boton(marco, QStringLiteral("Command_Eliminar_") + sufijo, QStringLiteral("Eliminar"), 5160,
                               arriba, 1300, 330);
        // Añadir goes on a second row under Guardar: with arriba 840 it stands at 1260, with 1110
        // at 1530.
        anadir = crear_boton(marco, QStringLiteral("Command_Añadir_") + sufijo, QStringLiteral("Añadir"), 3780,
                             arriba + 420, 1300, 330);
        for (QPushButton* b : {modificar, guardar, eliminar, anadir}) b->setFont(negrita);
    };

    Frame_Provincias = crear_control<QGroupBox>(c, QStringLiteral("Frame_Provincias"), 105, 255, 7395, 1935);
    Frame_Provincias->setTitle(QStringLiteral("Provincias"));
    List_Provincias = crear_control<QListWidget>(Frame_Provincias, QStringLiteral("List_Provincias"), 120, 240, 1830,
                                                 1620);
    etiqueta(Frame_Provincias, 0, QStringLiteral("Provincia:"), 300);
    Text_Provincia = crear_control<CajaTexto>(Frame_Provincias, QStringLiteral("Text_Provincia"), 3300, 285, 2700, 285);
    poner_tope(Text_Provincia, 50);
    botones(Frame_Provincias, QStringLiteral("Provincia"), 840, Command_Modificar_Provincia, Command_Guardar_Provincia,
            Command_Eliminar_Provincia, Command_Añadir_Provincia);

    Frame_Poblaciones = crear_control<QGroupBox>(c, QStringLiteral("Frame_Poblaciones"), 120, 2250, 7395, 1980);
    Frame_Poblaciones->setTitle(QStringLiteral("Poblaciones"));
    List_Poblaciones = crear_control<QListWidget>(Frame_Poblaciones, QStringLiteral("List_Poblaciones"), 120, 240, 1830,
                                                  1620);
    etiqueta(Frame_Poblaciones, 1, QStringLiteral("Provincia:"), 300);
    Combo_Provincia = crear_control<Desplegable>(Frame_Poblaciones, QStringLiteral("Combo_Provincia"), 3300, 270, 2700,
                                                 315);
    // Editable, so the combo can show a province set with setEditText() or typed by hand, whether
    // or not it is one of the items. The handlers therefore read currentText() and not the item's
    // id.
    Combo_Provincia->setEditable(true);
    etiqueta(Frame_Poblaciones, 2, QStringLiteral("Poblacion:"), 690);
    Text_Poblacion = crear_control<CajaTexto>(Frame_Poblaciones, QStringLiteral("Text_Poblacion"), 3300, 675, 2700,
                                              285);
    poner_tope(Text_Poblacion, 50);
    botones(Frame_Poblaciones, QStringLiteral("Poblacion"), 1110, Command_Modificar_Poblacion,
            Command_Guardar_Poblacion, Command_Eliminar_Poblacion, Command_Añadir_Poblacion);

    // Long names are cut short rather than scrolled sideways.
    for (QListWidget* l : {List_Provincias, List_Poblaciones}) {
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setTextElideMode(Qt::ElideRight);
    }
    // The boxes follow the row the user is on, reached by mouse or by the arrow keys:
    // Modificar and Eliminar act on that row.
    connect(List_Provincias, &QListWidget::currentRowChanged, this, [this](int fila) {
        // A row reached by the keys is chosen at once; a press chooses on its release.
        if (fila >= 0 && List_Provincias->currentItem()->isSelected()) List_Provincias_Click();
    });
    // Clicking the row that is already current changes no row, so this signal is needed to load it
    // again, for instance after Añadir has emptied the box.
    connect(List_Provincias, &QListWidget::itemClicked, this, [this] { List_Provincias_Click(); });
    // With no current item the row is -1 and currentItem() is null, so fila has to be tested
    // first.
    connect(List_Poblaciones, &QListWidget::currentRowChanged, this, [this](int fila) {
        // A row reached by the keys is chosen at once; a press chooses on its release.
        if (fila >= 0 && List_Poblaciones->currentItem()->isSelected()) List_Poblaciones_Click();
    });
    connect(List_Poblaciones, &QListWidget::itemClicked, this, [this] { List_Poblaciones_Click(); });
    al_escoger(Combo_Provincia, this, [this] { Combo_Provincia_Click(); });
    connect(Command_Añadir_Provincia, &QPushButton::clicked, this, &Ficha_Poblaciones::Command_Añadir_Provincia_Click);
    connect(Command_Guardar_Provincia, &QPushButton::clicked, this,
            &Ficha_Poblaciones::Command_Guardar_Provincia_Click);
    connect(Command_Modificar_Provincia, &QPushButton::clicked, this,
            &Ficha_Poblaciones::Command_Modificar_Provincia_Click);
    connect(Command_Eliminar_Provincia, &QPushButton::clicked, this,
            &Ficha_Poblaciones::Command_Eliminar_Provincia_Click);
    connect(Command_Añadir_Poblacion, &QPushButton::clicked, this, &Ficha_Poblaciones::Command_Añadir_Poblacion_Click);
    connect(Command_Guardar_Poblacion, &QPushButton::clicked, this,
            &Ficha_Poblaciones::Command_Guardar_Poblacion_Click);
    connect(Command_Modificar_Poblacion, &QPushButton::clicked, this,
            &Ficha_Poblaciones::Command_Modificar_Poblacion_Click);
    connect(Command_Eliminar_Poblacion, &QPushButton::clicked, this,
            &Ficha_Poblaciones::Command_Eliminar_Poblacion_Click);
}

void Ficha_Poblaciones::cargar()
{
    pintar_control(Frame_Provincias, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Frame_Poblaciones, g_paleta.color_fondo, QPalette::Window);
    for (QLabel* l : Label_Opcion) pintar_control(l, g_paleta.color_letra, QPalette::WindowText);
    for (QPushButton* b :
         {Command_Guardar_Provincia, Command_Añadir_Provincia, Command_Guardar_Poblacion, Command_Añadir_Poblacion})
        pintar_control(b, g_paleta.color_resalte);
    pintar_control(Command_Modificar_Provincia, g_paleta.color_fondo);
    pintar_control(Command_Modificar_Poblacion, g_paleta.color_fondo);
    pintar_control(Command_Eliminar_Provincia, g_paleta.color_borrar);
    pintar_control(Command_Eliminar_Poblacion, g_paleta.color_borrar);
    // Both halves open ready to add, with Guardar as the only button of each.
    modo_provincias(false);
    modo_poblaciones(false);
    rellenar_provincias();
    // The town list opens with every town.
    rellenar_poblaciones(QString());
}

// True when the box holds a province taken from the list: it can be changed, deleted or left for a
// new one. False leaves only Guardar, for a name that is being added.
void Ficha_Poblaciones::modo_provincias(bool edicion)
{
    Command_Guardar_Provincia->setHidden(edicion);
    Command_Modificar_Provincia->setHidden(!edicion);
    Command_Eliminar_Provincia->setHidden(!edicion);
    Command_Añadir_Provincia->setHidden(!edicion);
}

// The same switch for the town half. It is separate, so a town can be added while a province is
// being edited.
void Ficha_Poblaciones::modo_poblaciones(bool edicion)
{
    Command_Guardar_Poblacion->setHidden(edicion);
    Command_Modificar_Poblacion->setHidden(!edicion);
    Command_Eliminar_Poblacion->setHidden(!edicion);
    Command_Añadir_Poblacion->setHidden(!edicion);
}

void Ficha_Poblaciones::rellenar_provincias()
{
    // Emptying the list also drops its selection, so id_de() gives 0 and texto_de() an empty
    // string until a row is chosen again.
    List_Provincias->clear();
    Combo_Provincia->clear();
    Combo_Provincia->setEditText(QString());
    try {
        // Read beside the windows, as after a save.
        for (const Elemento& e : leer_aparte([] { return listar_provincias(); })) {
            // Given the list as parent, the item adds itself to it and is owned by it; clear()
            // deletes it later.
            auto* item = new QListWidgetItem(e.texto, List_Provincias);
            item->setData(Qt::UserRole, e.id);
            Combo_Provincia->addItem(e.texto, e.id);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // Adding to an empty combo makes the first item current. Without this reset the first province
    // would look chosen, and Command_Guardar_Poblacion_Click() would take it for a new town.
    Combo_Provincia->setCurrentIndex(-1);
    Combo_Provincia->setEditText(QString());
}

// Lists the towns of the province, or every town when the name is empty.
void Ficha_Poblaciones::rellenar_poblaciones(const QString& provincia)
{
    // Emptied before the read, so a failure leaves an empty list and not the towns of another
    // province.
    List_Poblaciones->clear();
    try {
        for (const Elemento& e : leer_aparte([&provincia] { return listar_poblaciones(provincia); })) {
            auto* item = new QListWidgetItem(e.texto, List_Poblaciones);
            item->setData(Qt::UserRole, e.id);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

// --- provinces ----------------------------------------------------------------------------

void Ficha_Poblaciones::List_Provincias_Click()
{
    // The box gets the name first, and the towns listed next are those of the name in the box.
    Text_Provincia->setText(texto_de(List_Provincias));
    rellenar_poblaciones(Text_Provincia->text());
    modo_provincias(true);
}

// Stores nothing: it empties the box and brings up Guardar, which does the storing. The row stays
// selected in the list, but the buttons that act on it are now hidden.
void Ficha_Poblaciones::Command_Añadir_Provincia_Click()
{
    Text_Provincia->clear();
    modo_provincias(false);
}

void Ficha_Poblaciones::Command_Guardar_Provincia_Click()
{
    const QString nombre = Text_Provincia->text();
    if (nombre.isEmpty()) {
        Text_Provincia->setFocus();
        return;
    }
    try {
        if (!guardar_aparte([&nombre] { return anadir_provincia(nombre); })) return;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    informar(QStringLiteral("Los datos se han guardado correctamente."));
    // Refills the combo of the town half as well, so the new province can be given to a town at
    // once.
    rellenar_provincias();
    Text_Provincia->clear();
}

void Ficha_Poblaciones::Command_Modificar_Provincia_Click()
{
    const QString nombre = Text_Provincia->text();
    if (nombre.isEmpty()) return;
    // The selected row says which province, the box gives its new name. With no row selected the
    // id is 0, and the test in the function below keeps renombrar_provincia() from being called.
    const qint64 id = id_de(List_Provincias);
    escribir_y_avisar([&] { return id != 0 && renombrar_provincia(id, nombre); }, NO_ENCONTRADO,
                      QStringLiteral("Los datos se han modificado correctamente"));
}

void Ficha_Poblaciones::Command_Eliminar_Provincia_Click()
{
    // The province is identified here by the name in the box, whereas renaming goes by the id of
    // the row.
    const QString nombre = Text_Provincia->text();
    if (nombre.isEmpty()) return;
    if (!escribir_y_avisar([&nombre] { return borrar_provincia(nombre); }, NO_ENCONTRADO,
                           QStringLiteral("Los datos se han eliminado correctamente")))
        return;
    // Reached only after a deletion. The half stays in edit mode, but with the box empty Modificar
    // and Eliminar return at once until another row is chosen.
    Text_Provincia->clear();
    rellenar_provincias();
}

// --- towns -------------------------------------------------------------------------------

void Ficha_Poblaciones::Combo_Provincia_Click() { rellenar_poblaciones(Combo_Provincia->currentText()); }

// Loads the town and its province into the boxes that Modificar and Eliminar read. setEditText()
// changes only the text shown and picks no item in the combo.
void Ficha_Poblaciones::List_Poblaciones_Click()
{
    Text_Poblacion->setText(texto_de(List_Poblaciones));
    try {
        // The province of the very town clicked, not of the first town of that name.
        if (const auto provincia = provincia_poblacion(id_de(List_Poblaciones)))
            Combo_Provincia->setEditText(*provincia);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Also reached when the province can't be read. Both editing handlers still stop if the combo
    // or the name is empty.
    modo_poblaciones(true);
}

// Command_Modificar_Poblacion_Click() also calls this to reset the half after a change, so
// whatever is added here runs then too.
void Ficha_Poblaciones::Command_Añadir_Poblacion_Click()
{
    Combo_Provincia->setEditText(QString());
    Text_Poblacion->clear();
    modo_poblaciones(false);
}

// Needs a province and a name, and asks for the province first. Neither text is trimmed, so a name
// made of blanks passes the tests.
void Ficha_Poblaciones::Command_Guardar_Poblacion_Click()
{
    const QString provincia = Combo_Provincia->currentText();
    if (provincia.isEmpty()) {
        Combo_Provincia->setFocus();
        // Opens the list straight away, so the user can pick the missing province.
        Combo_Provincia->showPopup();
        return;
    }
    const QString poblacion = Text_Poblacion->text();
    if (poblacion.isEmpty()) {
        Text_Poblacion->setFocus();
        return;
    }
    try {
        if (!guardar_aparte([&] { return anadir_poblacion(poblacion, provincia); })) return;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    informar(QStringLiteral("Los datos se han guardado correctamente."));
    // Shows the towns of the province just used, with the new one among them. Only the name box is
    // emptied after this: the combo keeps the province, so several towns of it can be entered in a
    // row.
    rellenar_poblaciones(provincia);
    Text_Poblacion->clear();
}

void Ficha_Poblaciones::Command_Modificar_Poblacion_Click()
{
    const QString provincia = Combo_Provincia->currentText();
    const QString poblacion = Text_Poblacion->text();
    if (poblacion.isEmpty() || provincia.isEmpty()) return;
    const qint64 id = id_de(List_Poblaciones);
    // The row's id picks the town, and name and province are both passed on as the boxes show
    // them. An id of 0 ends in the NO_ENCONTRADO message without calling modificar_poblacion().
    if (!escribir_y_avisar([&] { return id != 0 && modificar_poblacion(id, poblacion, provincia); }, NO_ENCONTRADO,
                           QStringLiteral("Los datos se han modificado correctamente")))
        return;
    Command_Añadir_Poblacion_Click();
    // The list goes back to the province selected in the upper half, which may differ from the one
    // just given to the town. With none selected, every town is listed.
    rellenar_poblaciones(texto_de(List_Provincias));
}

void Ficha_Poblaciones::Command_Eliminar_Poblacion_Click()
{
    const QString provincia = Combo_Provincia->currentText();
    const QString poblacion = Text_Poblacion->text();
    if (provincia.isEmpty() || poblacion.isEmpty()) return;
    // Name and province go together because towns of different provinces can share a name.
    if (!escribir_y_avisar([&] { return borrar_poblacion(poblacion, provincia); },
                           QStringLiteral("No se ha podido encontrar el registro, vuelva a seleccionarlo"),
                           QStringLiteral("Los datos se han eliminado correctamente.")))
        return;
    // Uses the copy taken at the start, since the combo is emptied on the next line. With both
    // boxes empty, Modificar and Eliminar do nothing until another town is chosen.
    rellenar_poblaciones(provincia);
    Combo_Provincia->setEditText(QString());
    Text_Poblacion->clear();
}

void abrir_ficha_poblaciones(QWidget* padre) { mostrar_pantalla<Ficha_Poblaciones>(padre); }

// Fills a combo given by the caller with the towns of a province, or with every town when the name
// is empty. Old items go first, so after a failed read, which is reported here, the combo stays
// empty.
void rellenar_combo_poblaciones(Desplegable* combo, const QString& provincia)
{
    combo->clear();
    combo->setEditText(QString());
    try {
        // Each item shows the town's name and carries its id, the value that
        // provincia_de_poblacion() expects.
        llenar_lista(combo, leer_aparte([&] { return listar_poblaciones(provincia); }), &Elemento::texto,
                     &Elemento::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

// Gives an empty string when no province is found for the id. Unlike the function above it doesn't
// catch ErrorBD, so the caller has to be ready for it.
QString provincia_de_poblacion(qint64 id_poblacion)
{
    return leer_aparte([id_poblacion] { return provincia_poblacion(id_poblacion).value_or(QString()); });
}

} // namespace velmora
