/*
 * Enters, finds, changes and deletes appointments on one card that works in two modes, new and
 * edit. cargar sets up the lists and starts in new mode; a grid click or ver_cita loads a stored
 * appointment through mostrar_cita and switches to edit mode. The id being edited is kept as text
 * in g_agenda.id_cita, which Modificar and Eliminar read back. Saving and changing both pass
 * through campos_cita, which turns the fields into a Cita or stops after a message. Widget
 * visibility carries meaning here: a hidden Guardar button means edit mode, and a hidden
 * Combo_Casa means an appointment without a property.
 */
#include "agenda/ficha_agenda.h"

#include "agenda/agenda_servicios.h"
#include "agenda/controles_agenda.h"
#include "clients/clientes_servicios.h"
#include "core/calendario.h"
#include "core/controles.h"
#include "core/escritura.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/trabajo_aparte.h"
#include "data/consultas.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_agenda.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "properties/casas_servicios.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace velmora {

namespace {

// Shared by change and delete, for a held id that is not usable as well as for a row that is gone.
const QString NO_ENCONTRADA =
    QStringLiteral("No se ha podido encontrar la cita, puede que se haya eliminado anteriormente.");

// The caption ends at 4380 + 1470 = 5850, just short of the fields at 5940. Its top is lowered by
// 30 so that its 240 height sits centred beside a 300 high box.
QLabel* rotulo(QWidget* c, int indice, const QString& texto, int arriba)
{
    QLabel* l = crear_etiqueta(c, QStringLiteral("Label_Texto_%1").arg(indice), texto, 4380, arriba + 30, 1470, 240);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Only builds and connects the controls. Colours, combo items and the day's list wait for cargar.
Ficha_Agenda::Ficha_Agenda(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Agenda"));
    setWindowTitle(QStringLiteral("Velmora - Agenda de Citas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 10800, 6900);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));

    Label_Agenda = crear_titulo(c, QStringLiteral("Agenda de Citas"), 10800, 0, 0, 300);
    Label_Agenda->setObjectName(QStringLiteral("Label_Agenda"));
    Label_Agenda->setAutoFillBackground(true);

    Calendario = crear_control<QCalendarWidget>(c, QStringLiteral("Calendario"), 120, 420, 4140, 2800);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    grid_agenda = crear_control<GridLista>(c, QStringLiteral("grid_agenda"), 120, 3300, 4140, 3450);
    // The id column has no width, so the user sees client and reason only, while grid_agenda_Click
    // gets the id through id(fila). The day's list and the search results share these columns.
    grid_agenda->poner_columnas(
        {{QString(), 0, Dato::Entero}, {QStringLiteral("Cliente"), 1300}, {QStringLiteral("Motivo"), 1500}});
    grid_agenda->ordenar_al_pulsar(false);

    QLabel* buscar = crear_etiqueta(c, QStringLiteral("Label_Texto_0"), QStringLiteral("Buscar Citas:"), 4380, 450,
                                    1290, 240);
    buscar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text_Buscar = crear_control<CajaTexto>(c, QStringLiteral("Text_Buscar"), 5760, 420, 2010, 300);
    Combo_Busca = crear_control<Desplegable>(c, QStringLiteral("Combo_Busca"), 7830, 420, 1380, 315);
    Combo_Busca->setEditable(true);
    Command_Buscar = crear_boton(c, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 9300, 405, 1350, 345);

    const char* titulos[] = {"Cliente:", "Teléfono:", "E-Mail:", "Fecha Cita:", "Hora:"};
    const int anchos[] = {3960, 2200, 3960, 1500, 1000};
    // The two tables are paired by index. Rows are 390 apart, so i = 0 lies at 1020 and i = 4 at
    // 2580. Captions are numbered from 1 because Label_Texto_0 is the search caption, and the
    // sixth box is created further down, over the property combo.
    for (int i = 0; i < 5; ++i) {
        const int arriba = 1020 + 390 * i;
        rotulo(c, i + 1, QString::fromUtf8(titulos[i]), arriba);
        Text_Cita[i] = crear_control<CajaTexto>(c, QStringLiteral("Text_Cita_%1").arg(i), 5940, arriba, anchos[i], 300);
    }
    Picture_Buscar_Clientes = crear_picture(c, QStringLiteral("Picture_Buscar_Clientes"),
                                            QStringLiteral("Buscar Cliente"), QStyle::SP_FileDialogContentsView, 9960,
                                            1005);
    Picture_Calendario = crear_picture(c, QStringLiteral("Picture_Calendario"), QStringLiteral("Calendario"),
                                       QStyle::SP_FileDialogDetailedView, 7500, 2175);
    crear_etiqueta(c, QStringLiteral("Label_Hora"), QStringLiteral("HH:mm"), 7020, 2610, 900, 240);

    rotulo(c, 6, QStringLiteral("Motivo:"), 2970);
    Combo_Motivo = crear_control<Desplegable>(c, QStringLiteral("Combo_Motivo"), 5940, 2970, 1900, 315);
    Combo_Motivo->setEditable(true);
    Combo_Casa = crear_control<Desplegable>(c, QStringLiteral("Combo_Casa"), 7920, 2970, 2700, 315);
    Combo_Casa->setEditable(true);
    // Lies exactly over Combo_Casa, at 7920, 2970. Code that shows one of the two must hide the
    // other.
    Text_Cita[5] = crear_control<CajaTexto>(c, QStringLiteral("Text_Cita_5"), 7920, 2970, 2700, 300);
    rotulo(c, 7, QStringLiteral("Recordar Cita:"), 3360);
    Combo_Recordar = crear_control<Desplegable>(c, QStringLiteral("Combo_Recordar"), 5940, 3360, 1900, 315);
    rotulo(c, 8, QStringLiteral("Observaciones:"), 3750);
    Text_Cita_6 = crear_control<CajaVariasLineas>(c, QStringLiteral("Text_Cita_6"), 5940, 3750, 4680, 1900);
    Text_Cita_6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Links 0 to 1 up to 4 to 5; testing i + 1 keeps the second index inside the six boxes.
    for (int i = 0; i + 1 < 6; ++i) setTabOrder(Text_Cita[i], Text_Cita[i + 1]);

    Command_Guardar = crear_boton(c, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar Cita"), 5940, 5850,
                                  1560, 375);
    // Takes the same place as Guardar. modo_edicion shows one or the other, so they do not cover
    // each other.
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar Cita"), 5940, 5850,
                                   1560, 375);
    Command_Modificar = crear_boton(c, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar Cita"), 7500,
                                    5850, 1560, 375);
    Command_Nueva = crear_boton(c, QStringLiteral("Command_Nueva"), QStringLiteral("Crear Nueva Cita"), 9060, 5850,
                                1560, 375);

    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Agenda::Calendario_DateClick);
    connect(grid_agenda, &GridLista::pulsada, this, [this](int fila, int) { grid_agenda_Click(fila); });
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Agenda::Command_Buscar_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Agenda::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Agenda::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Agenda::Command_Eliminar_Click);
    connect(Command_Nueva, &QPushButton::clicked, this, &Ficha_Agenda::Command_Nueva_Click);
    al_escoger(Combo_Motivo, this, [this] { Combo_Motivo_Click(); });
    al_escoger(Combo_Casa, this, [this] { Combo_Casa_Click(); });
    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this, &Ficha_Agenda::Picture_Buscar_Clientes_Click);
    connect(Picture_Calendario, &QToolButton::clicked, this, &Ficha_Agenda::Picture_Calendario_Click);
}

void Ficha_Agenda::cargar()
{
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    colorear_calendario(Calendario);
    colorear_grid(grid_agenda);
    pintar_control(Label_Agenda, g_paleta.color_cabecera, QPalette::Window);
    pintar_control(Label_Agenda, g_paleta.color_fondo, QPalette::WindowText);
    pintar_control(Command_Buscar, g_paleta.color_cabecera);
    pintar_control(Command_Guardar, g_paleta.color_cabecera);
    pintar_control(Command_Modificar, g_paleta.color_resalte);
    pintar_control(Command_Nueva, g_paleta.color_fondo);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    // Selecting a date from code does not emit clicked, so the list for today is loaded explicitly
    // at the end of this method.
    Calendario->setSelectedDate(QDate::currentDate());
    preparar_grid_agenda();
    Text_Cita[5]->hide();
    Combo_Casa->hide();
    modo_edicion(false);
    // Has to run before the handed-over property is shown, because it ends by clearing the choice
    // in Combo_Casa.
    rellenar_combos_agenda();
    // A screen that opened the card for its property (the free-dates search, the
    // available properties) hands it over in id_casa_actual.
    bool ok = false;
    const qint64 preset = g_casas.id_casa_actual.toLongLong(&ok);
    // An empty or non-numeric text leaves ok false, and the box then stays hidden: the card starts
    // without a property.
    if (ok && preset > 0) {
        casa_ = preset;
        // No address is at hand here, so the item has to be found by its id.
        poner_casa_en_combo(Combo_Casa, preset, QString());
        Combo_Casa->show();
    }
    rellenar_dia(QDate::currentDate());
}

void Ficha_Agenda::activar()
{
    // The client picker's choice is taken once, so that what is typed afterwards stays.
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty()
        && g_clientes.nombre_cliente_preseleccionado != MARCA_CLIENTE_NUEVO) {
        // The name alone decides whether there is a choice to take. The telephone follows it even
        // when empty, so that the number of another client does not stay beside the new name.
        Text_Cita[0]->setText(g_clientes.nombre_cliente_preseleccionado);
        Text_Cita[1]->setText(g_clientes.telefono_cliente_preseleccionado);
        g_clientes.nombre_cliente_preseleccionado.clear();
        g_clientes.telefono_cliente_preseleccionado.clear();
    }
}

void Ficha_Agenda::preparar_grid_agenda()
{
    grid_agenda->vaciar();
    grid_agenda->fila_vacia_si_no_hay();
}

// Runs at load and again for each new appointment, so every combo is emptied before items are
// added; otherwise they would pile up. QComboBox selects the first item added to an empty list,
// which is why each index is put back to -1.
void Ficha_Agenda::rellenar_combos_agenda()
{
    Combo_Motivo->clear();
    Combo_Motivo->addItems(motivos_cita());
    Combo_Motivo->setCurrentIndex(-1);
    Combo_Recordar->clear();
    Combo_Recordar->addItems(opciones_recordar());
    // Empty until chosen: an appointment saved without a choice is reminded on its day.
    Combo_Recordar->setCurrentIndex(-1);
    Combo_Busca->clear();
    Combo_Busca->addItems(items_buscar_cita());
    Combo_Busca->setCurrentIndex(-1);
    // Only the property list is read under the try. If it fails, the error is shown and the other
    // three combos are already filled.
    try {
        rellenar_combo_casas(Combo_Casa);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    Combo_Casa->setCurrentIndex(-1);
}

void Ficha_Agenda::rellenar_dia(const QDate& dia)
{
    grid_agenda->llenar_lista(citas_del_dia_lista(dia), {.icono_error = Icono::Ninguno});
}

// New mode shows Guardar alone; edit mode shows the other three. setHidden records the state even
// before the window is on screen, so isHidden can serve as the mode flag in Calendario_DateClick.
void Ficha_Agenda::modo_edicion(bool edicion)
{
    Command_Guardar->setHidden(edicion);
    Command_Modificar->setHidden(!edicion);
    Command_Eliminar->setHidden(!edicion);
    Command_Nueva->setHidden(!edicion);
}

// The stored value is the position in opciones_recordar, so the order of that list matters. No
// choice is index -1 and becomes 0; index 2 stays 2.
int Ficha_Agenda::recordar() const { return qMax(0, Combo_Recordar->currentIndex()); }

// Empties what the card shows and the held property, but leaves g_agenda.id_cita and the button
// mode to the callers.
void Ficha_Agenda::limpiar_ficha_cita()
{
    for (CajaTexto* t : Text_Cita) t->clear();
    Text_Cita_6->clear();
    Combo_Motivo->setCurrentIndex(-1);
    // A typed reason belongs to no item, so the text is emptied as well as the index.
    Combo_Motivo->setEditText(QString());
    Combo_Casa->setCurrentIndex(-1);
    Combo_Casa->setEditText(QString());
    Combo_Recordar->setCurrentIndex(-1);
    Combo_Casa->hide();
    Text_Cita[5]->hide();
    casa_ = 0;
}

void Ficha_Agenda::mostrar_cita(const Cita& c)
{
    // Starts from an empty card because the steps below fill the property and the free reason only
    // when the appointment has them.
    limpiar_ficha_cita();
    // From here on Modificar and Eliminar act on this appointment.
    g_agenda.id_cita = QString::number(c.id);
    Text_Cita[0]->setText(c.cliente);
    Text_Cita[1]->setText(c.telefono);
    Text_Cita[2]->setText(c.email);
    Text_Cita[3]->setText(formato_fecha(c.dia));
    Text_Cita[4]->setText(c.hora);
    Text_Cita_6->setPlainText(c.observaciones);
    // findText needs an exact match, capitals included. A stored reason outside the list gives -1
    // and is then shown as typed text, so that saving again does not lose it.
    const int m = Combo_Motivo->findText(c.motivo);
    Combo_Motivo->setCurrentIndex(m);
    if (m < 0) Combo_Motivo->setEditText(c.motivo);
    casa_ = c.id_casa;
    if (c.id_casa != 0) {
        // The property need not be active any more: its address is shown as text then.
        QString direccion = leer_aparte([id = c.id_casa] { return sacar_direccion_casa(id); });
        // That text stands for a missing property and must not appear in the box as if it were an
        // address.
        if (direccion == QLatin1String("No Encontrada")) direccion.clear();
        poner_casa_en_combo(Combo_Casa, c.id_casa, direccion);
        Combo_Casa->show();
        Text_Cita[5]->hide();
    }
    // Tested after the property, so the free reason wins. With both id_casa 12 and a motivo_text
    // the box ends up hidden, and campos_cita then returns no property.
    if (!c.motivo_text.isEmpty()) {
        Text_Cita[5]->setText(c.motivo_text);
        Text_Cita[5]->show();
        Combo_Casa->hide();
    }
    // The reverse of recordar(): the stored number is used as a position. A number past the end of
    // the list leaves nothing chosen, which recordar() reads as 0.
    Combo_Recordar->setCurrentIndex(c.recordar);
    modo_edicion(true);
}

void Ficha_Agenda::Calendario_DateClick(const QDate& dia)
{
    // The day goes into the date field only for a new appointment. In edit mode the user can
    // browse other days without altering the date of the one shown.
    if (!Command_Guardar->isHidden()) Text_Cita[3]->setText(formato_fecha(dia));
    Text_Cita[0]->setFocus();
    rellenar_dia(dia);
}

void Ficha_Agenda::grid_agenda_Click(int fila)
{
    const qint64 id = grid_agenda->id(fila);
    // The blank row of an empty list has no id.
    if (id == 0) return;
    // Cleared before the read, so that a failed read cannot leave the previous appointment's
    // fields under the new id.
    limpiar_ficha_cita();
    g_agenda.id_cita = QString::number(id);
    try {
        if (const auto c = leer_aparte([id] { return leer_cita(id); })) mostrar_cita(*c);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // A row deleted meanwhile leaves the fields empty; Modificar and Eliminar then say so.
    modo_edicion(true);
}

void Ficha_Agenda::Command_Buscar_Click()
{
    const QString texto = Text_Buscar->text();
    if (texto.isEmpty()) {
        mensaje(QStringLiteral("Debe indicar el criterio de búsqueda"), Botones::Aceptar, Icono::Critico);
        return;
    }
    const auto por = buscar_cita_por(Combo_Busca->currentText());
    if (!por) {
        // Neither Cliente, Telefono nor E-Mail: no column to search.
        mensaje(QStringLiteral("Debe indicar el criterio de búsqueda"), Botones::Aceptar, Icono::Critico);
        Combo_Busca->setFocus();
        return;
    }
    // Accepts an optional plus sign, then digits and spaces: "+34 600" passes, "600-11" does not.
    // Blanks alone are trimmed to nothing and fail too. The trimmed text is used for this test
    // only; the search gets the text as typed.
    static const QRegularExpression numero(QStringLiteral("^\\+?[0-9 ]+$"));
    if (*por == BuscarCitaPor::Telefono && !numero.match(texto.trimmed()).hasMatch()) {
        mensaje(QStringLiteral("El campo teléfono es un campo numérico"), Botones::Aceptar, Icono::Critico);
        return;
    }
    grid_agenda->llenar_lista(buscar_citas(*por, texto), {.icono_error = Icono::Ninguno});
}

// Used by both save and change. The checks show their own message and move the focus, so the
// callers just return when nothing comes back.
std::optional<Cita> Ficha_Agenda::campos_cita()
{
    Cita c;
    c.dia = leer_fecha(Text_Cita[3]->text());
    if (!c.dia.isValid()) {
        mensaje(QStringLiteral("Debe indicar la fecha de la cita (dd/mm/aaaa)."), Botones::Aceptar, Icono::Critico);
        Text_Cita[3]->setFocus();
        return std::nullopt;
    }
    c.recordar = recordar();
    c.cliente = Text_Cita[0]->text();
    c.telefono = Text_Cita[1]->text();
    c.email = Text_Cita[2]->text();
    c.hora = Text_Cita[4]->text();
    c.motivo = Combo_Motivo->currentText();
    c.motivo_text = Text_Cita[5]->text();
    c.observaciones = Text_Cita_6->toPlainText();
    // The property is the one the screen shows: the box's address, chosen or typed, while
    // the box is shown, and none while it is hidden. The reason's text does not decide it:
    // a reason typed without choosing it leaves the box as it was.
    if (Combo_Casa->isHidden()) {
        c.id_casa = 0;
        return c;
    }
    // Worked out again from the text, since an address may have been typed after the last choice
    // from the list.
    casa_ = casa_del_combo(Combo_Casa);
    // Zero with a text in the box means an address that matches no property. Zero with an empty
    // box is accepted as an appointment without a property.
    if (casa_ == 0 && !Combo_Casa->currentText().trimmed().isEmpty()) {
        mensaje(QStringLiteral("La vivienda no existe, seleccionela de la lista desplegable."), Botones::Aceptar,
                Icono::Critico);
        Combo_Casa->setFocus();
        return std::nullopt;
    }
    c.id_casa = casa_;
    return c;
}

void Ficha_Agenda::Command_Guardar_Click()
{
    const auto c = campos_cita();
    if (!c) return;
    try {
        const QDateTime ahora = QDateTime::currentDateTime();
        // An ErrorBD raised by the write comes out of this call, so the success message is reached
        // only when nothing was thrown.
        guardar_aparte([&] { return anadir_cita(*c, ahora); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mensaje(QStringLiteral("La cita ha sido añadida correctamente"), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Agenda::Command_Modificar_Click()
{
    bool ok = false;
    const qint64 id = g_agenda.id_cita.toLongLong(&ok);
    // Checked before the fields, so the user is not asked to correct a date for an appointment
    // that cannot be saved.
    if (!ok || id <= 0) {
        mensaje(NO_ENCONTRADA, Botones::Aceptar, Icono::Critico);
        return;
    }
    const auto c = campos_cita();
    if (!c) return;
    const QDateTime ahora = QDateTime::currentDateTime();
    escribir_y_avisar([&] { return modificar_cita(id, *c, ahora); }, NO_ENCONTRADA,
                      QStringLiteral("La cita ha sido modificada correctamente."), Icono::Ninguno);
}

void Ficha_Agenda::Command_Eliminar_Click()
{
    if (mensaje(QStringLiteral("¿Está seguro de eliminar la cita?, No podra recuperarla en un futuro."), Botones::SiNo)
        != Respuesta::Si)
        return;
    const qint64 id = g_agenda.id_cita.toLongLong();
    // A text that is no number converts to 0. The test on id then stops borrar_cita from running,
    // and the false result takes the same path as a row that was not found.
    if (!escribir_y_avisar([&] { return id > 0 && borrar_cita(id); }, NO_ENCONTRADA,
                           QStringLiteral("La cita ha sido eliminada correctamente."), Icono::Ninguno))
        return;
    // Leaves edit mode, so that the deleted appointment cannot be changed or deleted again from
    // the card.
    Command_Nueva_Click();
}

void Ficha_Agenda::Command_Nueva_Click()
{
    // A new appointment takes nothing from the one shown: no property, no reminder.
    const bool casa_visible = !Combo_Casa->isHidden();
    // This hides the property box, which is why its visibility was noted first and is put back
    // below.
    limpiar_ficha_cita();
    rellenar_combos_agenda();
    Combo_Casa->setVisible(casa_visible);
    modo_edicion(false);
    Text_Cita[0]->setFocus();
}

void Ficha_Agenda::Combo_Motivo_Click()
{
    if (Combo_Motivo->currentText() == MOTIVO_OTROS) {
        Text_Cita[5]->show();
        Combo_Casa->hide();
        casa_ = 0;
    } else {
        // campos_cita copies this box even while it is hidden, so a leftover free reason would be
        // saved together with the new one.
        Text_Cita[5]->clear();
        Text_Cita[5]->hide();
        Combo_Casa->show();
    }
}

void Ficha_Agenda::Combo_Casa_Click()
{
    const qint64 id = Combo_Casa->currentData().toLongLong();
    // A text without an item has no data and gives 0, which leaves the held property as it was;
    // campos_cita settles typed addresses.
    if (id > 0) casa_ = id;
}

// The picked client does not come back from this call: activar takes it from g_clientes.
void Ficha_Agenda::Picture_Buscar_Clientes_Click() { abrir_buscar_clientes(this); }

void Ficha_Agenda::Picture_Calendario_Click()
{
    elegir_fecha(Text_Cita[3]);
    Text_Cita[4]->setFocus();
}

// Opens the card on a stored appointment. It is read first, so a missing one or a database failure
// ends in a message without the card being opened. A text that is no positive number counts as not
// found.
void ver_cita(const QString& id, QWidget* padre)
{
    g_agenda.id_cita = id;
    std::optional<Cita> c;
    try {
        bool ok = false;
        const qint64 numero = id.trimmed().toLongLong(&ok);
        if (ok && numero > 0) c = leer_aparte([numero] { return leer_cita(numero); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    if (!c) {
        mensaje(QStringLiteral("No se ha podido encontrar la cita, vuelva a seleccionarla."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    Ficha_Agenda& ficha = pantalla<Ficha_Agenda>();
    ficha.entrar();
    // Has to come after the card is loaded: cargar resets the combos and sets new mode, which
    // would undo what is filled in here.
    ficha.mostrar_cita(*c);
    mostrar_pantalla<Ficha_Agenda>(padre);
}

} // namespace velmora
