/*
 * Edits the texts of one option list, the one named in g_comun.nombre_combo_actual, which must be
 * set before the screen opens. The screen has two modes, switched by modo_edicion: it opens ready
 * to add, choosing a row turns it to changing or deleting that row, and Command_Nuevo turns it
 * back. Each list item carries its database id, which the change and delete steps use. The
 * functions at the end let other screens open this one and read an option list.
 */
#include "settings/ficha_combos.h"

#include "core/controles.h"
#include "core/escritura.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_comunes.h"
#include "settings/ajustes_servicios.h"
#include "settings/referencias_datos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {
// Used by change and delete, whose operation gives false when no row is selected.
const QString NO_ENCONTRADO = QStringLiteral("No se ha podido encontrar el registro, vuelve a seleccionarlo");
}

Ficha_Combos::Ficha_Combos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Combos"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 5595, 3450);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Configuración de Menú"), 60, 30,
                                  5490, 240);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    List_Combo = crear_control<QListWidget>(c, QStringLiteral("List_Combo"), 180, 330, 1875, 2985);
    Label_Opcion = crear_etiqueta(c, QStringLiteral("Label_Opcion"), QStringLiteral("Añadir Nuevo"), 2235, 360, 2970,
                                  210);
    Text_Opcion = crear_control<CajaTexto>(c, QStringLiteral("Text_Opcion"), 2220, 585, 2970, 285);
    poner_tope(Text_Opcion, 50);
    enter_propio(Text_Opcion);
    // Lets eventFilter see Enter in this box before the box handles it.
    Text_Opcion->installEventFilter(this);
    const QFont negrita = letra(QStringLiteral("Verdana"), 8.25, true);
    Command_Modificar = crear_boton(c, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"), 2235, 1125,
                                    1305, 315);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 3930, 1125, 1290,
                                   330);
    // Overlaps its neighbours: it spans 3045 to 4425, while Modificar ends at 3540 and Eliminar
    // starts at 3930. It must not be visible together with them, which modo_edicion ensures.
    Command_Guardar = crear_boton(c, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 3045, 1125, 1380,
                                  330);
    Command_Nuevo = crear_boton(c, QStringLiteral("Command_Nuevo"), QStringLiteral("Añadir Nuevo"), 2955, 1710, 1650,
                                450);
    for (QPushButton* b : {Command_Modificar, Command_Eliminar, Command_Guardar, Command_Nuevo}) b->setFont(negrita);

    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Combos::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Combos::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Combos::Command_Eliminar_Click);
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Combos::Command_Nuevo_Click);
    // A choice by mouse or by the arrow keys.
    connect(List_Combo, &QListWidget::currentRowChanged, this, [this](int fila) {
        // Row -1 means that no row is current, so there is no text to load.
        if (fila >= 0) List_Combo_Click();
    });
    // A click on the row that is already current does not emit currentRowChanged; this brings its
    // text back after the user has typed over it. A click on another row runs the handler twice,
    // which just sets the same state again.
    connect(List_Combo, &QListWidget::itemClicked, this, [this] { List_Combo_Click(); });
}

void Ficha_Combos::cargar()
{
    pintar_control(Command_Nuevo, g_paleta.color_resalte);
    pintar_control(Command_Guardar, g_paleta.color_resalte);
    pintar_control(Command_Modificar, g_paleta.color_resalte);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    // Settles which buttons show before the list is read, so the screen is in add mode even if the
    // read fails.
    modo_edicion(false);
    rellenar_lista_opciones();
}

void Ficha_Combos::activar() { Text_Opcion->setFocus(); }

bool Ficha_Combos::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == Text_Opcion && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter acts as whichever of the two buttons the mode shows. isHidden tells the
            // button's own state, whereas isVisible would also depend on its parents.
            if (!Command_Guardar->isHidden()) Command_Guardar_Click();
            else if (!Command_Modificar->isHidden()) Command_Modificar_Click();
            // Consumes the key, so Enter does not travel on and trigger something else in the
            // window.
            return true;
        }
    }
    return Pantalla::eventFilter(objeto, e);
}

void Ficha_Combos::modo_edicion(bool edicion)
{
    // Guardar is the exact opposite of the other three, so one flag describes the whole mode.
    Command_Guardar->setHidden(edicion);
    Command_Modificar->setHidden(!edicion);
    Command_Eliminar->setHidden(!edicion);
    Command_Nuevo->setHidden(!edicion);
}

void Ficha_Combos::rellenar_lista_opciones()
{
    // Row changes during the refill could otherwise reach List_Combo_Click and switch the screen
    // to edit mode. The blocker lasts to the end of the function, so it also covers setCurrentRow
    // below.
    const QSignalBlocker bloqueo(List_Combo);
    List_Combo->clear();
    try {
        // Read beside the windows, as after a save.
        for (const Elemento& e :
             leer_aparte([combo = g_comun.nombre_combo_actual] { return listar_opciones(combo); })) {
            auto* item = new QListWidgetItem(e.texto, List_Combo);
            item->setData(Qt::UserRole, e.id);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // With no current row, id_seleccionado gives 0 until the user chooses one.
    List_Combo->setCurrentRow(-1);
}

qint64 Ficha_Combos::id_seleccionado() const
{
    const QListWidgetItem* item = List_Combo->currentItem();
    // In Qt an item can be current without being selected, for example after Ctrl+click, so both
    // are checked before its id is used.
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

void Ficha_Combos::List_Combo_Click()
{
    modo_edicion(true);
    if (const QListWidgetItem* item = List_Combo->currentItem()) Text_Opcion->setText(item->text());
}

// An option of blanks or invisible characters alone is an empty one.
bool Ficha_Combos::texto_indicado()
{
    // Blanks are tested for but not trimmed: the text goes on to the save just as it was typed.
    if (!en_blanco(Text_Opcion->text())) return true;
    mensaje(QStringLiteral("Debe indicar un texto para el menú"), Botones::Aceptar, Icono::Critico);
    return false;
}

void Ficha_Combos::Command_Guardar_Click()
{
    if (!texto_indicado()) return;
    const QString texto = Text_Opcion->text();
    try {
        const QString combo = g_comun.nombre_combo_actual;
        // False means that the list already has this text. The box keeps it, so the user can
        // correct it.
        if (!guardar_aparte([&] { return anadir_opcion(combo, texto); })) {
            mensaje(QStringLiteral("Ya existe en el menu el texto indicado, debe indicar otro."), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mensaje(QStringLiteral("Los datos se han guardado correctamente."), Botones::Aceptar, Icono::Informacion);
    // The screen stays in add mode with an empty, focused box, so several options can be entered
    // one after another.
    rellenar_lista_opciones();
    Text_Opcion->clear();
    Text_Opcion->setFocus();
}

void Ficha_Combos::Command_Modificar_Click()
{
    if (!texto_indicado()) return;
    const qint64 id = id_seleccionado();
    const QString texto = Text_Opcion->text();
    // With id 0 the && stops before modificar_opcion, so a change with nothing selected writes
    // nothing.
    escribir_y_avisar([id, texto] { return id != 0 && modificar_opcion(id, texto); }, NO_ENCONTRADO,
                      QStringLiteral("Los datos se han modificado correctamente."), Icono::Ninguno);
}

void Ficha_Combos::Command_Eliminar_Click()
{
    // Any answer other than Si, including closing the question, leaves the option alone.
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar la información?"), Botones::SiNo) != Respuesta::Si)
        return;
    const qint64 id = id_seleccionado();
    // Refilled just after a successful delete. No row is current afterwards, so pressing Eliminar
    // again finds id 0 until another row is chosen.
    if (escribir_y_avisar([id] { return id != 0 && borrar_opcion(id); }, NO_ENCONTRADO,
                          QStringLiteral("Los datos se han eliminado correctamente"), Icono::Ninguno))
        rellenar_lista_opciones();
}

void Ficha_Combos::Command_Nuevo_Click()
{
    // Refilling also drops the selection, so the text typed next is not tied to an old row.
    rellenar_lista_opciones();
    modo_edicion(false);
    Text_Opcion->clear();
}

void abrir_ficha_combos(const QString& nombre_combo, QWidget* padre)
{
    g_comun.nombre_combo_actual = nombre_combo;
    mostrar_pantalla<Ficha_Combos>(padre);
}

QStringList opciones_combo(const QString& nombre_combo)
{
    // Copies the texts out inside the read and drops the ids, which a plain combo does not need.
    return leer_aparte([&] {
        QStringList lista;
        for (const Elemento& e : listar_opciones(nombre_combo)) lista << e.texto;
        return lista;
    });
}

void anadir_opciones_combo(Desplegable* combo, const QString& nombre_combo, std::source_location donde)
{
    try {
        combo->addItems(opciones_combo(nombre_combo));
    } catch (const ErrorBD& e) {
        // Logged under the caller's position in the code, which tells which screen's combo failed.
        registrar_fallo(e, donde);
    }
    combo->setEditText(QString());
}

} // namespace velmora
