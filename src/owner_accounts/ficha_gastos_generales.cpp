/*
 * Lists the expenses of one property and lets them be added, changed, deleted and printed.
 * Combo_Casa_Click() is the centre: it finds the property, keeps it in id_casa_, lists its
 * expenses and prepares a blank form with the tenant as client. Pressing a row loads that expense
 * and keeps its id in id_gasto_, where 0 means a new expense; that id and the buttons shown change
 * together. Saving and deleting go back through Combo_Casa_Click(), so the list is read again. A
 * property or client picked in another window arrives through the shared g_casas and g_clientes,
 * which activar() reads.
 */
#include "owner_accounts/ficha_gastos_generales.h"

#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/calendario.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/trabajo_aparte.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "owner_accounts/gastos_datos.h"
#include "owner_accounts/hoja_gastos.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <optional>
#include <tuple>
#include <utility>

namespace velmora {

namespace {

const QColor rojo_oscuro(192, 0, 0);

// Any answer other than yes counts as no, so the callers save or delete nothing without a clear
// yes.
bool pregunta(const QString& texto) { return mensaje(texto, Botones::SiNo) == Respuesta::Si; }
void error(const QString& texto) { mensaje(texto, Botones::Aceptar, Icono::Critico); }
void informar(const QString& texto) { mensaje(texto, Botones::Aceptar, Icono::Informacion); }

} // namespace

// Creates the controls and connects them, without reading data. Hiding the form and filling the
// property box are left to cargar().
Ficha_Gastos_Generales::Ficha_Gastos_Generales(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Gastos_Generales"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 11520, 8625);
    Menu = findChild<QMenuBar*>();
    Label_Titulo = crear_titulo(c, QStringLiteral("Añadir Gastos"), 11490);
    Label24 = crear_etiqueta(c, QStringLiteral("Label24"), QStringLiteral("Seleccione el Inmueble:"), 1500, 420, 2100,
                             255);
    Label24->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poner_negrita(Label24);
    ajustar_a_texto(Label24);
    Combo_Casa = crear_control<Desplegable>(c, QStringLiteral("Combo_Casa"), 3645, 375, 4500, 315);
    Combo_Casa->setEditable(true);
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 8205, 300, 525, 450);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture_Imprimir = crear_control<QToolButton>(c, QStringLiteral("Picture_Imprimir"), 10800, 300, 525, 450);
    Picture_Imprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Picture_Imprimir->setToolTip(QStringLiteral("Imprimir"));

    Frame_Gastos = crear_control<QGroupBox>(c, QStringLiteral("Frame_Gastos"), 120, 810, 11280, 3900);
    Frame_Gastos->setTitle(QStringLiteral("Gastos Generales de:"));
    const char* rotulos[5] = {"Cliente:", "Fecha:", "Titulo del Pago:", "Concepto:", "Importe:"};
    // The same tops as the boxes created below, paired by index with rotulos. Each label sits 30
    // lower than its box to line up with the text: "Fecha:" goes at 735 + 30 = 765 beside a box at
    // 735. Moving a box means changing its value here too.
    const int arribas[5] = {360, 735, 1110, 1485, 3030};
    for (int i = 0; i < 5; ++i) {
        Label_Gastos[i] = crear_etiqueta(Frame_Gastos, QStringLiteral("Label_Gastos(%1)").arg(i),
                                         QString::fromUtf8(rotulos[i]), 120, arribas[i] + 30, 1800, 255);
        Label_Gastos[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Text_Cliente = crear_control<CajaTexto>(Frame_Gastos, QStringLiteral("Text_Gastos(0)"), 1980, 360, 4500, 315);
    // The name is not typed: it comes from the tenant, the client picker or the expense shown.
    // What gets saved is id_cliente_, not this text, so a typed name would have no effect on the
    // record.
    Text_Cliente->setEnabled(false);
    Picture_Buscar_Clientes = crear_control<QToolButton>(Frame_Gastos, QStringLiteral("Picture_Buscar_Clientes"), 6540,
                                                         300, 450, 420);
    Picture_Buscar_Clientes->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Text_Fecha = crear_control<CajaTexto>(Frame_Gastos, QStringLiteral("Text_Gastos(1)"), 1980, 735, 1500, 315);
    Picture_Calendario = crear_control<QToolButton>(Frame_Gastos, QStringLiteral("Picture_Calendario"), 3540, 675, 450,
                                                    420);
    Picture_Calendario->setText(QStringLiteral("..."));
    Text_Titulo = crear_control<CajaTexto>(Frame_Gastos, QStringLiteral("Text_Gastos(2)"), 1980, 1110, 9000, 315);
    Text_Concepto = crear_control<CajaFormato>(Frame_Gastos, QStringLiteral("Text_Gastos(3)"), 1980, 1485, 9000, 1425);
    // The concept is stored and shown as plain text, so pasted formatting is dropped on entry
    // instead of being lost on saving.
    Text_Concepto->setAcceptRichText(false);
    Text_Concepto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Importe = crear_control<CajaTexto>(Frame_Gastos, QStringLiteral("Text_Gastos(4)"), 1980, 3030, 1500, 315);
    Option_Propietario = crear_control<QRadioButton>(Frame_Gastos, QStringLiteral("Option_Propietario"), 3660, 3030,
                                                     2200, 315);
    Option_Propietario->setText(QStringLiteral("Pagado Propietario"));
    Option_Cliente = crear_control<QRadioButton>(Frame_Gastos, QStringLiteral("Option_Cliente"), 5940, 3030, 2000, 315);
    Option_Cliente->setText(QStringLiteral("Pagado Cliente"));
    Label_Estado = crear_etiqueta(Frame_Gastos, QStringLiteral("Label_Estado"),
                                  QStringLiteral("Estado: El inmueble está actualmente alquilado."), 7080, 240, 4100,
                                  780);
    Label_Estado->setWordWrap(true);
    poner_negrita(Label_Estado);

    Command_Nuevo = crear_boton(c, QStringLiteral("Command_Nuevo"), QStringLiteral("Nuevo"), 4560, 4800, 1335, 375);
    Command_Modificar = crear_boton(c, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"), 6000, 4800,
                                    1335, 375);
    // Takes the same place as Command_Modificar, so the two must not be visible together.
    // preparar_nuevo_gasto() shows this one and hides the other, and grid_gastos_Click() does the
    // reverse.
    Command_Guardar = crear_boton(c, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 6000, 4800, 1335,
                                  375);
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 7440, 4800, 1335,
                                   375);
    Command_Borrar = crear_boton(c, QStringLiteral("Command_Borrar"), QStringLiteral("Eliminar"), 8880, 4800, 1335,
                                 375);

    Label1 = crear_etiqueta(c, QStringLiteral("Label1"), QStringLiteral("Gastos Contabilizados"), 120, 5280, 11280,
                            285);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    grid_gastos = crear_control<GridLista>(c, QStringLiteral("grid_gastos"), 120, 5565, 11280, 2940);
    // The first column has width 0 and carries the expense id, which grid_gastos_Click() needs to
    // read the record.
    grid_gastos->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Fecha"), 1500, Dato::Fecha},
                                 {QStringLiteral("Inmueble"), 3000},
                                 {QStringLiteral("Cliente"), 3000},
                                 {QStringLiteral("Titulo"), 3000},
                                 {QStringLiteral("Precio"), 1500, Dato::Importe},
                                 {QStringLiteral("Pagado"), 1500}});
    grid_gastos->ordenar_al_pulsar(false);
    for (QWidget* w : {static_cast<QWidget*>(Text_Concepto)}) color_de_foco(w, true);

    al_escoger(Combo_Casa, this, [this](int) { Combo_Casa_Click(); });
    // Starting a new expense is the same as choosing the property again: the list is read anew,
    // the fields are emptied and id_gasto_ goes back to 0.
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Gastos_Generales::Combo_Casa_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Gastos_Generales::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Gastos_Generales::Command_Modificar_Click);
    connect(Command_Borrar, &QPushButton::clicked, this, &Ficha_Gastos_Generales::Command_Borrar_Click);
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Gastos_Generales::Command_Imprimir_Click);
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ficha_Gastos_Generales::Picture_Imprimir_Click);
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this, [this] { abrir_buscar_clientes(this); });
    connect(Picture_Calendario, &QToolButton::clicked, this, [this] { elegir_fecha(Text_Fecha); });
    connect(grid_gastos, &GridLista::pulsada, this, [this](int fila, int) { grid_gastos_Click(fila); });
}

void Ficha_Gastos_Generales::cargar()
{
    colorear_grid(grid_gastos);
    pintar_control(Label1, g_paleta.color_cabecera, QPalette::Window);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(p);
    for (QWidget* w : {static_cast<QWidget*>(Frame_Gastos), static_cast<QWidget*>(Command_Guardar),
                       static_cast<QWidget*>(Command_Modificar), static_cast<QWidget*>(Option_Propietario),
                       static_cast<QWidget*>(Option_Cliente)})
        colorear_fondo(w, g_paleta.color_fondo);
    pintar_control(Command_Imprimir, g_paleta.color_resalte);
    pintar_control(Command_Nuevo, g_paleta.color_resalte);
    pintar_control(Command_Borrar, g_paleta.color_borrar);

    // Without a property there is nothing to act on, so the form and the buttons stay hidden.
    // Combo_Casa_Click() brings up the form with the save button, and pressing a row brings up the
    // others.
    Frame_Gastos->hide();
    Picture_Imprimir->hide();
    for (QWidget* w : {Command_Nuevo, Command_Modificar, Command_Guardar, Command_Imprimir, Command_Borrar}) w->hide();
    // A failed read is reported here and the window still opens, with whatever the property box
    // received.
    try {
        rellenar_combo_casas(Combo_Casa);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Filling can leave an item current, which would look like a choice. Index and text are both
    // cleared so that the window starts without a property.
    Combo_Casa->setCurrentIndex(-1);
    Combo_Casa->setEditText(QString());
    grid_gastos->vaciar();
    grid_gastos->fila_vacia_si_no_hay();
}

void Ficha_Gastos_Generales::activar()
{
    // Neither preset is emptied here: both are written again at each activation.
    if (!g_casas.direccion_casa_preseleccionada.isEmpty()) {
        // The key tells one handover from the next. It is compared with clave_tomada_ further
        // down, so that coming back to this window with the same preset does not run
        // Combo_Casa_Click() again and wipe a half-written expense.
        const QString clave = clave_casa_preseleccionada();
        direccion_preset_ = g_casas.direccion_casa_preseleccionada;
        id_casa_preset_ = casa_preseleccionada();
        Combo_Casa->setEditText(direccion_preset_);
        // Combo_Casa_Click() compares the text of the box with this value to decide whether the
        // preset id applies, so it has to be the text as the box returns it.
        direccion_preset_ = Combo_Casa->currentText(); // as the box shows it
        // A property handed over anew (the picker's choice) is selected at once, by its id;
        // the same preset seen again only writes its address back.
        if (clave != clave_tomada_) {
            clave_tomada_ = clave;
            // Gives -1 when the preset has no id or the property is not in the box.
            // Combo_Casa_Click() runs in that case too and settles the property by the preset id,
            // if there is one, or by the text.
            const int i = id_casa_preset_ > 0 ? Combo_Casa->findData(id_casa_preset_) : -1;
            if (i >= 0) Combo_Casa->setCurrentIndex(i);
            Combo_Casa_Click();
        }
    }
    // Comes after the property on purpose: Combo_Casa_Click() sets the tenant as client, and a
    // client chosen in the picker has to replace the tenant. The marker for a new client is not a
    // name, so it is passed over.
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty()
        && g_clientes.nombre_cliente_preseleccionado != MARCA_CLIENTE_NUEVO) {
        Text_Cliente->setText(g_clientes.nombre_cliente_preseleccionado);
        // An empty or unreadable id converts to 0, which stands for no client in this window.
        id_cliente_ = g_clientes.id_cliente_preseleccionado.toLongLong();
        g_clientes.id_cliente_actual = g_clientes.id_cliente_preseleccionado;
    }
}

// Shows the label as well as writing it, because limpiar_campos_gasto() hides it.
void Ficha_Gastos_Generales::estado(const QString& texto, const QColor& color)
{
    Label_Estado->setText(texto);
    QPalette p = Label_Estado->palette();
    p.setColor(QPalette::WindowText, color);
    Label_Estado->setPalette(p);
    Label_Estado->show();
}

// Runs when a property is chosen, when one is handed over, for "Nuevo" and after saving or
// deleting. It works out the property from the box each time and does not rely on the previous
// id_casa_.
void Ficha_Gastos_Generales::Combo_Casa_Click()
{
    const QString texto = Combo_Casa->currentText();
    Picture_Imprimir->show();
    Frame_Gastos->show();
    // The caption repeats the address as the box shows it (a separator a blank); the
    // stored text, whole, finds the property.
    Frame_Gastos->setTitle(QStringLiteral("Gastos Generales de: ") + Combo_Casa->QComboBox::currentText());
    // The property by id: the chosen item's, the preset's, else the one the text names.
    qint64 id = 0;
    try {
        // In an editable box the current index can stay on the old item while another text is
        // typed. With item 2 chosen and another address typed over it, the index may still be 2,
        // but the item shown is no longer 2, so the preset or the text decides. Taking the index
        // alone would list the expenses of the wrong property.
        const int i = Combo_Casa->currentIndex();
        if (i >= 0 && elemento_mostrado(Combo_Casa) == i) id = Combo_Casa->currentData().toLongLong();
        else if (!direccion_preset_.isEmpty() && texto == direccion_preset_ && id_casa_preset_ > 0)
            id = id_casa_preset_;
        else id = casa_de_lista(Combo_Casa);
    } catch (const ErrorBD&) {
        id = 0; // reported below as a property that cannot be selected
    }
    if (id <= 0) {
        error(QStringLiteral("Ocurrió un error al intentar seleccionar la vivienda."));
        return;
    }
    // Set before the calls below, since listar_gastos() and mostrar_estado_alquiler() both read
    // id_casa_.
    id_casa_ = id;
    g_casas.id_casa_actual = QString::number(id);
    listar_gastos();
    preparar_nuevo_gasto();
    mostrar_estado_alquiler();
    // Today's date is written after mostrar_estado_alquiler(), which empties the fields; any
    // earlier and it would be wiped.
    Text_Fecha->setText(formato_fecha(QDate::currentDate()));
    Text_Titulo->setFocus();
}

void Ficha_Gastos_Generales::listar_gastos()
{
    grid_gastos->llenar_lista(consulta_gastos_casa(id_casa_), {.icono_error = Icono::Critico});
}

// Puts the form in the state for a new expense. With id_gasto_ at 0 the handlers for changing,
// deleting and printing one expense return without acting, and the save button is the one left in
// view.
void Ficha_Gastos_Generales::preparar_nuevo_gasto()
{
    id_gasto_ = 0;
    for (QWidget* w : {Command_Modificar, Command_Imprimir, Command_Nuevo, Command_Borrar}) w->hide();
    Command_Guardar->show();
}

// Empties what is on the screen but leaves id_cliente_ and id_gasto_ alone; those change through
// poner_cliente(), preparar_nuevo_gasto() and grid_gastos_Click().
void Ficha_Gastos_Generales::limpiar_campos_gasto()
{
    for (CajaTexto* t : {Text_Cliente, Text_Fecha, Text_Titulo, Text_Importe}) t->clear();
    Text_Concepto->clear();
    for (QRadioButton* o : {Option_Propietario, Option_Cliente}) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for a moment. Without this the payer of the previous expense would stay marked on
        // a new one.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    Label_Estado->hide();
}

// Keeps the id of this window and the shared one in step. No client is 0 here but an empty text in
// g_clientes, not "0".
void Ficha_Gastos_Generales::poner_cliente(qint64 id)
{
    id_cliente_ = id;
    g_clientes.id_cliente_actual = id > 0 ? QString::number(id) : QString();
}

// Empties the form first and then writes the tenant, so a caller has to fill in its own fields
// after this call.
void Ficha_Gastos_Generales::mostrar_estado_alquiler()
{
    limpiar_campos_gasto();
    try {
        // The tenant and their name, read beside the windows.
        const qint64 casa = id_casa_;
        // The job takes a copy of the property id and so does not touch the window while it reads.
        // It returns nothing when the property is not rented, otherwise the tenant's id and name;
        // if the client's record is not found, the id is still returned, with a text in place of
        // the name.
        const auto inquilino = leer_aparte([casa] {
            std::optional<std::pair<qint64, QString>> r;
            if (const auto alquiler = alquiler_actual_casa(casa)) {
                const auto cliente = leer_datos_cliente(alquiler->id_cliente);
                r.emplace(alquiler->id_cliente,
                          cliente ? cliente->nombre_completo() : QStringLiteral("Cliente no encontrado"));
            }
            return r;
        });
        // Not being rented is no obstacle: the client goes to 0 and the expense can be saved that
        // way, or a client can be picked by hand.
        if (!inquilino) {
            poner_cliente(0);
            estado(QStringLiteral("Estado: Seleccione el cliente si fuera necesario. El inmueble no está alquilado."),
                   rojo_oscuro);
            return;
        }
        poner_cliente(inquilino->first);
        estado(QStringLiteral("Estado: Actualmente la vivienda está alquilada:"), color_de(g_paleta.color_letra));
        Text_Cliente->setText(inquilino->second);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Gastos_Generales::grid_gastos_Click(int fila)
{
    const qint64 id = grid_gastos->id(fila);
    // A row with id 0 holds no expense; leaving here keeps the form as it was.
    if (id == 0) return;
    limpiar_campos_gasto();
    Label_Estado->show();
    // The expense and its client's name, read beside the windows.
    std::optional<Gasto> g;
    std::optional<QString> nombre_cliente;
    try {
        // Both reads go in one job, so the window waits once. The client is looked up just when
        // the expense exists and has one; an expense whose client is not found comes back without
        // a name, and the name box then stays blank.
        std::tie(g, nombre_cliente) = leer_aparte([id] {
            std::pair<std::optional<Gasto>, std::optional<QString>> r{leer_gasto(id), std::nullopt};
            if (r.first && r.first->id_cliente != 0)
                if (const auto cliente = leer_datos_cliente(r.first->id_cliente)) r.second = cliente->nombre_completo();
            return r;
        });
    } catch (const ErrorBD&) {
        g.reset(); // reported as a payment that cannot be shown
    }
    // An expense that is no longer there and a read that failed end in the same message, and the
    // old data has already been cleared from the form.
    if (!g) {
        error(QStringLiteral("Ocurrió un error al intentar mostrar el pago, seleccione de nuevo el pago"));
        return;
    }
    // Client 0 means the expense was recorded without one, so the label says so and no name is
    // written.
    if (g->id_cliente == 0) {
        estado(QStringLiteral("Cuando se genero el gasto la vivienda no estaba alquilada"),
               color_de(g_paleta.color_borrar));
    } else {
        poner_cliente(g->id_cliente);
        estado(QStringLiteral("Estado: La vivienda estaba o esta alquilada a:"), color_de(g_paleta.color_letra));
        if (nombre_cliente) Text_Cliente->setText(*nombre_cliente);
    }
    Text_Fecha->setText(formato_fecha(g->fecha));
    Text_Titulo->setText(g->titulo);
    Text_Concepto->setPlainText(g->concepto);
    Text_Importe->setText(formato_importe(g->precio));
    // limpiar_campos_gasto() left both options unmarked, so an expense with neither payer recorded
    // shows neither marked.
    Option_Propietario->setChecked(g->pagado_propietario);
    Option_Cliente->setChecked(g->pagado_cliente);
    // Set once the expense has been read and shown, together with the change of buttons: from here
    // on, changing, deleting and printing act on this id.
    id_gasto_ = id;
    Command_Guardar->hide();
    for (QWidget* w : {Command_Modificar, Command_Borrar, Command_Imprimir, Command_Nuevo}) w->show();
}

bool Ficha_Gastos_Generales::casa_a_la_vista()
{
    // The expenses, the client and the state shown are the chosen property's: a box
    // left with a typed text of another (or of none) is no property to act on.
    if (muestra_lo_escogido(Combo_Casa)) return true;
    error(QStringLiteral("Debe seleccionar la vivienda desde la lista."));
    return false;
}

void Ficha_Gastos_Generales::Command_Guardar_Click()
{
    if (!casa_a_la_vista()) return;
    Gasto g;
    // Fills in the date and price of g, or returns the text explaining the refusal. Checked before
    // the question, so nobody confirms data that is then turned down.
    if (const auto rechazo = leer_fecha_y_precio(Text_Fecha->text(), Text_Importe->text(), g)) {
        error(*rechazo);
        return;
    }
    if (!pregunta(QStringLiteral("¿Realmente desea guardar la información?"))) return;
    // The property and client come from the ids this window keeps, not from the texts on screen.
    // g.id is not set, as this is a new expense.
    g.id_casa = id_casa_;
    g.id_cliente = id_cliente_;
    g.titulo = Text_Titulo->text();
    g.concepto = Text_Concepto->toPlainText();
    g.pagado_propietario = Option_Propietario->isChecked();
    g.pagado_cliente = Option_Cliente->isChecked();
    try {
        guardar_aparte([&g] { return guardar_gasto(g); });
    } catch (const ErrorBD& e) {
        // Returns with the form untouched, so what was typed is still there for another try.
        mostrar_error(e);
        return;
    }
    informar(QStringLiteral("El gasto ha sido añadido correctamente."));
    limpiar_campos_gasto();
    // Lists the expenses again with the new one among them and leaves the form ready for the next.
    Combo_Casa_Click();
}

void Ficha_Gastos_Generales::Command_Modificar_Click()
{
    if (id_gasto_ == 0) return;
    // The same checks as a new expense: a bad date or amount is refused, not stored.
    Gasto g;
    if (const auto rechazo = leer_fecha_y_precio(Text_Fecha->text(), Text_Importe->text(), g)) {
        error(*rechazo);
        return;
    }
    if (!pregunta(QStringLiteral("¿Está seguro que desea modificar el gasto?"))) return;
    // The record to change is named by its id. Property and client are not filled in here: this
    // form hands over the date, price, title, concept and payer.
    g.id = id_gasto_;
    g.titulo = Text_Titulo->text();
    g.concepto = Text_Concepto->toPlainText();
    g.pagado_propietario = Option_Propietario->isChecked();
    g.pagado_cliente = Option_Cliente->isChecked();
    try {
        // A false result means there was no expense left to change, which is not a database error
        // and so gets its own message.
        if (!guardar_aparte([&g] { return modificar_gasto(g); })) {
            error(QStringLiteral("El gasto ya no existe, puede que se haya eliminado desde otro puesto. "
                                 "No se ha modificado nada."));
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    informar(QStringLiteral("El gasto ha sido modificado correctamente."));
}

void Ficha_Gastos_Generales::Command_Borrar_Click()
{
    if (id_gasto_ == 0) return;
    if (!pregunta(QStringLiteral("¿Realmente desea eliminar el gasto? Si lo elimina no podrá recuperarlo"))) return;
    try {
        // The id is copied into the job, which then does not depend on the window's own field.
        guardar_aparte([id = id_gasto_] { return borrar_gasto(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    informar(QStringLiteral("El gasto ha sido eliminado."));
    limpiar_campos_gasto();
    // Lists what is left and, once the property is found, sets id_gasto_ to 0, so the buttons no
    // longer refer to the deleted expense.
    Combo_Casa_Click();
}

void Ficha_Gastos_Generales::Command_Imprimir_Click()
{
    if (id_gasto_ == 0) {
        error(QStringLiteral("Debe seleccionar el pago desde la lista"));
        return;
    }
    // Imprimir_Gastos() takes either an expense or a property, and the one that does not apply is
    // left empty. Here it is a single expense; Picture_Imprimir_Click() passes the property to
    // print its expenses.
    Imprimir_Gastos(id_gasto_, std::nullopt, this);
}

void Ficha_Gastos_Generales::Picture_Imprimir_Click()
{
    // The same check as for saving: with another address typed in the box, the page would belong
    // to a property different from the one on view.
    if (!casa_a_la_vista()) return;
    if (Combo_Casa->currentText().isEmpty() || id_casa_ == 0) {
        error(QStringLiteral("Debe seleccionar la vivienda desde la lista."));
        return;
    }
    Imprimir_Gastos(std::nullopt, id_casa_, this);
}

} // namespace velmora
