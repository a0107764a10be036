// The Tarifas tab of the property card: the season catalogue and the shown
// property's amount for each season.

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/ficha_propietario.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace velmora {

namespace {
// Each caller passes the new item straight to grid_temporadas->setItem, which takes ownership of
// it and deletes the item that was in that cell. An item must therefore not be kept or put in two
// cells.
QTableWidgetItem* celda(const QString& texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(texto);
    item->setTextAlignment(alineacion);
    return item;
}

// The seasons and, when there are any, the amounts stored for property `casa` (none for
// a new card, 0), read beside the windows.
std::pair<QVector<Temporada>, ImportesCasa> temporadas_e_importes(qint64 casa)
{
    return leer_aparte([casa] {
        // The season list is read first because it decides whether the second query is needed:
        // with no seasons, or with casa 0, an empty ImportesCasa is returned and the amounts are
        // not queried.
        const QVector<Temporada> t = leer_temporadas();
        return std::pair(t, t.isEmpty() || casa == 0 ? ImportesCasa{} : importes_temporadas(casa));
    });
}

// toLongLong gives 0 for text that is not a number, so such an id is treated like the empty one of
// a new card.
qint64 casa_de_ficha(const QString& id_casa_ficha) { return id_casa_ficha.isEmpty() ? 0 : id_casa_ficha.toLongLong(); }
} // namespace

// Builds the tab once, with positions and sizes in the design units that px() also takes. Some
// controls share a place, so the handlers must hide one before the other is of use:
// Label_Temporadas lies under Frame_Añadir, and Command_Guardar and Command_Modificar start at
// 2700 and 2730 on the same line. The signals are connected last, when all the controls they touch
// exist and the grid has been prepared.
void Ficha_Propietario::crear_tarifas()
{
    QWidget* t = Frame_Tarifas;
    t->installEventFilter(this); // a click on the tab's free background drops the amount typed
    grid_temporadas = crear_control<QTableWidget>(t, QStringLiteral("grid_temporadas"), 75, 90, 5325, 3660);
    grid_temporadas->verticalHeader()->hide();
    // The column count has to be set before preparar_grid_temporadas, because header labels are
    // applied only to columns that already exist.
    grid_temporadas->setColumnCount(3);
    Text_Temporada = crear_control<CajaTexto>(t, QStringLiteral("Text_Temporada"), 5430, 3480, 1635, 285);
    Text_Temporada->setAlignment(Qt::AlignRight);
    // Stays hidden until abrir_editor_importe lays it over an amount cell.
    Text_Temporada->hide();
    Command_Añadir = crear_boton(t, QStringLiteral("Command_Añadir"), QStringLiteral("Añadir"), 11445, 120, 1365, 375);
    Label_Temporadas = crear_etiqueta(t, QStringLiteral("Label_Temporadas"),
                                      QStringLiteral("No existe ninguna temporada. Es recomendable añadir todas las "
                                                     "temporadas, antes de indicar los importes."),
                                      5445, 90, 5610, 2175);
    Label_Temporadas->setWordWrap(true);
    poner_negrita(Label_Temporadas);
    Label_Temporadas->hide();
    Frame_Añadir = crear_control<QGroupBox>(t, QStringLiteral("Frame_Añadir"), 5565, 90, 7215, 3615);
    Frame_Añadir->setTitle(QStringLiteral("Añadir / Modificar / Eliminar"));
    Frame_Añadir->hide();
    QWidget* f = Frame_Añadir;
    List_Combo = crear_control<QListWidget>(f, QStringLiteral("List_Combo"), 90, 255, 2550, 3180);
    crear_etiqueta(f, QStringLiteral("Label_Temporada"), QStringLiteral("Temporada:"), 2715, 300, 1770, 210);
    Text_Opcion = crear_control<CajaTexto>(f, QStringLiteral("Text_Opcion"), 2715, 555, 3015, 285);
    poner_tope(Text_Opcion, 50);
    Command_Guardar = crear_boton(f, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 2700, 1125, 1380,
                                  330);
    Command_Modificar = crear_boton(f, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"), 2730, 1125,
                                    1305, 330);
    Command_Eliminar = crear_boton(f, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 4170, 1125, 1290,
                                   330);
    Command_Nuevo = crear_boton(f, QStringLiteral("Command_Nuevo"), QStringLiteral("Añadir Nuevo"), 3270, 1725, 1650,
                                450);
    Command_Cerrar = crear_boton(f, QStringLiteral("Command_Cerrar"), QStringLiteral("Cerrar"), 3615, 2610, 990, 330);
    for (QWidget* w : std::initializer_list<QWidget*>{Command_Guardar, Command_Modificar, Command_Eliminar,
                                                      Command_Nuevo, Command_Cerrar})
        poner_negrita(w);
    preparar_grid_temporadas();

    connect(grid_temporadas, &QTableWidget::cellClicked, this, &Ficha_Propietario::grid_temporadas_Click);
    connect(Command_Añadir, &QPushButton::clicked, this, &Ficha_Propietario::Command_Añadir_Click);
    // The box follows the season the user is on, by mouse or by the arrow keys: Modificar
    // and Eliminar act on it.
    connect(List_Combo, &QListWidget::currentRowChanged, this, [this](int fila) {
        // A row reached by the keys is chosen at once; a press chooses on its release.
        if (fila >= 0 && List_Combo->currentItem()->isSelected()) List_Combo_Click();
    });
    // Also needed for a click on the row that is already current: currentRowChanged stays silent
    // then, and this puts the season's name back in Text_Opcion.
    connect(List_Combo, &QListWidget::itemClicked, this, &Ficha_Propietario::List_Combo_Click);
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Propietario::Command_Nuevo_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Propietario::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Propietario::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Propietario::Command_Eliminar_Click);
    connect(Command_Cerrar, &QPushButton::clicked, this, &Ficha_Propietario::Command_Cerrar_Click);
}

// Leaves one row without items. Its missing id is what makes grid_temporadas_Click and
// Command_Cerrar_Click pass over it.
void Ficha_Propietario::preparar_grid_temporadas()
{
    grid_temporadas->clearContents();
    grid_temporadas->setRowCount(1);
    grid_temporadas->setHorizontalHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("Temporada"), QStringLiteral("Importe")});
    grid_temporadas->setColumnWidth(0, 0);
    // Hiding the column affects only the display: the season id is still read through item(fila,
    // 0), and it is what ties a row to its season.
    grid_temporadas->setColumnHidden(0, true);
    grid_temporadas->setColumnWidth(1, px(3500));
    grid_temporadas->setColumnWidth(2, px(1500));
}

void Ficha_Propietario::SSTab_Click(int pestana)
{
    // Filled once per property: coming back to the tab keeps the amounts typed.
    if (pestana != 2 || temporadas_cargadas) return;
    preparar_grid_temporadas();
    rellenar_grid_temporadas();
}

// Reads everything before it touches the grid, so an ErrorBD leaves the blank row from
// preparar_grid_temporadas in place and temporadas_cargadas still false.
void Ficha_Propietario::rellenar_grid_temporadas()
{
    try {
        // A new card starts from no amounts: they belong to the card's own property.
        const auto [temporadas, importes] = temporadas_e_importes(casa_de_ficha(id_casa_ficha));
        if (temporadas.isEmpty()) {
            Label_Temporadas->show();
            return;
        }
        // The rows must exist before setItem is called, as an item for a row outside the table is
        // not placed.
        grid_temporadas->setRowCount(temporadas.size());
        for (int i = 0; i < temporadas.size(); ++i) {
            const Temporada& t = temporadas[i];
            grid_temporadas->setItem(i, 0, celda(QString::number(t.id)));
            grid_temporadas->setItem(i, 1, celda(t.nombre));
            // Three cases are told apart: a stored amount is formatted, a season listed in nulos
            // shows a blank cell, and a season in neither shows 0. With amounts {3: 500} and nulos
            // {4}, season 3 shows 500 as formato_numero writes it, season 4 is blank and season 5
            // shows 0.
            const auto v = importes.importes.constFind(t.id);
            const QString texto = v != importes.importes.cend()   ? formato_numero(*v)
                                  : importes.nulos.contains(t.id) ? QString()
                                                                  : QStringLiteral("0");
            grid_temporadas->setItem(i, 2, celda(texto, Qt::AlignRight | Qt::AlignVCenter));
        }
        temporadas_cargadas = true;
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

void Ficha_Propietario::grid_temporadas_Click(int fila, int columna)
{
    // Only the amount opens the editor; names are changed in the catalogue panel.
    if (columna != 2) return;
    const QTableWidgetItem* id = grid_temporadas->item(fila, 0);
    if (!id || id->text().isEmpty()) return;
    abrir_editor_importe(fila);
}

// Works as a cell editor made of one shared text box: it moves Text_Temporada over the amount cell
// of the given row and loads the cell's text. The row is remembered only as the grid's current
// row, which Text_Temporada_Enter reads back, so the current cell must be set here.
void Ficha_Propietario::abrir_editor_importe(int fila)
{
    poner_celda_actual(grid_temporadas, fila, 2);
    // Measured after the cell is made current, since that change can scroll the table and move the
    // cell.
    const QRect r = grid_temporadas->visualRect(grid_temporadas->model()->index(fila, 2));
    // visualRect is relative to the grid's viewport, while the text box is a child of
    // Frame_Tarifas, so the corner has to be converted before it is used as a position.
    const QPoint arriba = grid_temporadas->viewport()->mapTo(Frame_Tarifas, r.topLeft());
    Text_Temporada->setGeometry(arriba.x(), arriba.y(), r.width(), px(285));
    const QTableWidgetItem* item = grid_temporadas->item(fila, 2);
    Text_Temporada->setText(item ? item->text() : QString());
    Text_Temporada->show();
    // The box and the grid are siblings, so the box has to be on top of the stack to be seen over
    // the cell.
    Text_Temporada->raise();
    Text_Temporada->setFocus();
    Text_Temporada->selectAll();
}

// Copies the typed text into the current row's cell and moves the editor down one row. It changes
// the grid only; nothing is written to the database here.
void Ficha_Propietario::Text_Temporada_Enter()
{
    const int fila = grid_temporadas->currentRow();
    if (fila < 0) return;
    const QString texto = Text_Temporada->text();
    const auto n = leer_numero(texto);
    // Text that reads as a number is rewritten by formato_importe; blank text and text that is not
    // a number go into the cell as typed.
    grid_temporadas->setItem(fila, 2,
                             celda(n && !texto.trimmed().isEmpty() ? formato_importe(*n) : texto,
                                   Qt::AlignRight | Qt::AlignVCenter));
    // On the last row the editor reopens where it is and shows the formatted text. With 4 rows,
    // row 2 leads to row 3, and row 3 stays because 3 + 1 is not below 4.
    abrir_editor_importe(fila + 1 < grid_temporadas->rowCount() ? fila + 1 : fila);
}

// --- the catalogue panel -------------------------------------------------------------------------

void Ficha_Propietario::rellenar_lista_temporadas()
{
    // Clearing first means a failed read leaves an empty list instead of old seasons. A row change
    // to -1 caused by this is ignored by the handler connected in crear_tarifas.
    List_Combo->clear();
    try {
        for (const Temporada& t : leer_aparte([] { return lista_temporadas(); })) {
            // Passing List_Combo as the parent both appends the item and gives the list its
            // ownership.
            auto* item = new QListWidgetItem(t.nombre, List_Combo);
            // The id travels with the item, and temporada_elegida reads it from this same role.
            item->setData(Qt::UserRole, t.id);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

// The panel opens in its adding state, which Command_Nuevo_Click sets up, including a fresh list.
void Ficha_Propietario::Command_Añadir_Click()
{
    Frame_Añadir->show();
    Command_Añadir->hide();
    Label_Temporadas->hide();
    Command_Nuevo_Click();
}

// Puts the panel in its adding state: Guardar is the only action on the text. Rebuilding the list
// drops the earlier choice. List_Combo_Click is the counterpart that switches to changing or
// deleting.
void Ficha_Propietario::Command_Nuevo_Click()
{
    rellenar_lista_temporadas();
    Command_Modificar->hide();
    Command_Eliminar->hide();
    Command_Nuevo->hide();
    Command_Guardar->show();
    Text_Opcion->clear();
}

// Puts the panel in its editing state and loads the chosen name. Both list signals may lead here
// for one action, which is harmless because a repeat sets the same state.
void Ficha_Propietario::List_Combo_Click()
{
    Command_Guardar->hide();
    Command_Modificar->show();
    Command_Eliminar->show();
    Command_Nuevo->show();
    if (const QListWidgetItem* item = List_Combo->currentItem()) Text_Opcion->setText(item->text());
}

void Ficha_Propietario::Command_Guardar_Click()
{
    const QString nombre = Text_Opcion->text();
    if (nombre.isEmpty()) {
        mensaje(QStringLiteral("Debe indicar un texto para el menú"), Botones::Aceptar, Icono::Critico);
        return;
    }
    try {
        // The name is kept in the box when it already exists, so the user can correct it. The grid
        // behind the panel does not show the new season until Command_Cerrar_Click rebuilds it.
        if (guardar_aparte([&nombre] { return anadir_temporada(nombre); }) == ResultadoTemporada::Existe) {
            mensaje(QStringLiteral("Ya existe en el menú el texto indicado, debe indicar otro."), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("Los datos se han guardado correctamente."), Botones::Aceptar, Icono::Informacion);
    rellenar_lista_temporadas();
    Text_Opcion->clear();
    Text_Opcion->setFocus();
}

namespace {
// The season chosen in the list, by its id; 0 when none is chosen.
qint64 temporada_elegida(const QListWidget* lista)
{
    const QListWidgetItem* item = lista->currentItem();
    // Being current is not enough: a list can have a current row that is not selected, and
    // changing or deleting must not act on it.
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

void registro_no_encontrado()
{
    mensaje(QStringLiteral("No se ha podido encontrar el registro, vuelva a seleccionarlo"), Botones::Aceptar,
            Icono::Critico);
}
} // namespace

void Ficha_Propietario::Command_Modificar_Click()
{
    const QString nombre = Text_Opcion->text();
    if (nombre.isEmpty()) {
        mensaje(QStringLiteral("Debe indicar un texto para el menú"), Botones::Aceptar, Icono::Critico);
        return;
    }
    const qint64 id = temporada_elegida(List_Combo);
    try {
        // An id of 0 ends the test at once, so no write is started when no season is chosen. Past
        // this point the current item is known to exist.
        if (id == 0
            || guardar_aparte([&] { return renombrar_temporada(id, nombre); }) == ResultadoTemporada::NoEncontrada) {
            registro_no_encontrado();
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("Los datos se han modificado correctamente"), Botones::Aceptar, Icono::Informacion);
    // The list shows the new name, still chosen.
    List_Combo->currentItem()->setText(nombre);
}

void Ficha_Propietario::Command_Eliminar_Click()
{
    // Any answer other than Si, not just No, leaves the season alone.
    if (mensaje(QStringLiteral("Si se elimina una temporada, se perderán TODAS las referencias a esa temporada en "
                               "las viviendas. ¿Desea Continuar?"),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    const qint64 id = temporada_elegida(List_Combo);
    try {
        if (id == 0 || guardar_aparte([id] { return eliminar_temporada(id); }) == ResultadoTemporada::NoEncontrada) {
            registro_no_encontrado();
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("La temporada ha sido eliminada correctamente."), Botones::Aceptar, Icono::Informacion);
    rellenar_lista_temporadas();
}

// Closes the panel and rebuilds the grid from the catalogue, so that added, renamed and deleted
// seasons are reflected. Rows are matched by season id, not by position, because the new catalogue
// may have a different order or length.
void Ficha_Propietario::Command_Cerrar_Click()
{
    Frame_Añadir->hide();
    Command_Añadir->show();
    try {
        // Read before the grid is cleared: if it throws, the rows and the amounts typed stay as
        // they were.
        const auto [temporadas, guardados] = temporadas_e_importes(casa_de_ficha(id_casa_ficha));
        if (temporadas.isEmpty()) return;
        // Each amount stays with its season; a season new to the grid shows its stored amount.
        QHash<qint64, QString> escritos;
        for (int fila = 0; fila < grid_temporadas->rowCount(); ++fila) {
            const QTableWidgetItem* id = grid_temporadas->item(fila, 0);
            const QTableWidgetItem* importe = grid_temporadas->item(fila, 2);
            if (id && !id->text().isEmpty())
                escritos.insert(id->text().toLongLong(), importe ? importe->text() : QString());
        }
        // clearContents deletes the items, so their texts must already be in escritos.
        grid_temporadas->clearContents();
        grid_temporadas->setRowCount(temporadas.size());
        for (int i = 0; i < temporadas.size(); ++i) {
            const Temporada& t = temporadas[i];
            grid_temporadas->setItem(i, 0, celda(QString::number(t.id)));
            grid_temporadas->setItem(i, 1, celda(t.nombre));
            // Text already in the grid wins, even when blank; the stored amount is used only for a
            // season that had no row, and without one the cell is blank. If season 7 had a typed
            // 450 and 300 stored, it keeps 450; a season 9 new to the grid with 300 stored shows
            // 300.
            QString texto = escritos.value(t.id);
            if (!escritos.contains(t.id) && guardados.importes.contains(t.id))
                texto = formato_numero(guardados.importes.value(t.id));
            grid_temporadas->setItem(i, 2, celda(texto, Qt::AlignRight | Qt::AlignVCenter));
        }
        // Also needed when the first visit found no seasons: without it, SSTab_Click would refill
        // the grid and lose amounts typed since.
        temporadas_cargadas = true;
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

} // namespace velmora
