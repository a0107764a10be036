/*
 * Enters, lists, searches, changes and deletes notices about a property and, optionally, a client.
 * The card works with ids: casa_, cliente_ and alquiler_ are what gets saved or opened, the combos
 * are their visible side, and copies go to g_casas, g_clientes and g_reservas for other screens.
 * ver_aviso loads a notice and sets id_aviso_, without which Modificar and Eliminar refuse to act.
 * Before a write, tomar_lo_mostrado brings the ids in line with typed text, validar checks them
 * and aviso_de builds the record, in that order. In all these ids 0 means none.
 */
#include "agenda/ficha_avisos.h"

#include "agenda/avisos_datos.h"
#include "agenda/controles_agenda.h"
#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/barra_opciones.h"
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
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

namespace velmora {

namespace {

// The three hints are also compared as values: eventFilter looks for the first in the notes box,
// and Command_Buscar_Click takes the other two as no filter. Setting and testing must go on using
// the same constants.
const QString OBSERVACIONES = QStringLiteral("Observaciones ...");
const QString MOTIVO_BUSCAR = QStringLiteral("Motivo...");
const QString ESTADO_BUSCAR = QStringLiteral("Estado...");
const QString NO_ENCONTRADO = QStringLiteral("No se ha podido encontrar el aviso, vuelva a seleccionarlo");
const QString SIN_SELECCION = QStringLiteral("Debe seleccionar el aviso para poder modificarlo");

// The object name is made from the height, as in Label_450, so two captions at the same height
// would share a name. With izquierda at 120 the caption ends at 1380, just before the fields at
// 1440.
QLabel* rotulo(QWidget* c, const QString& texto, int izquierda, int arriba)
{
    QLabel* l = crear_etiqueta(c, QStringLiteral("Label_%1").arg(arriba), texto, izquierda, arriba + 30, 1260, 240);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Reads an id handed over as text: " 12 " gives 12, while an empty text, "abc" and "-3" all give
// 0.
qint64 numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

Ficha_Avisos::Ficha_Avisos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Avisos"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));

    Label_Titulo = crear_titulo(c, QStringLiteral("Programar Avisos"), 14655, 0, 30);
    rotulo(c, QStringLiteral("Fecha:"), 120, 450);
    Text_Avisos[0] = crear_control<CajaTexto>(c, QStringLiteral("Text_Avisos_0"), 1440, 450, 1500, 300);
    Picture_Calendario = crear_picture(c, QStringLiteral("Picture_Calendario"), QStringLiteral("Calendario"),
                                       QStyle::SP_FileDialogDetailedView, 3000, 435);
    rotulo(c, QStringLiteral("Vivienda:"), 120, 840);
    Combo_Casas = crear_control<Desplegable>(c, QStringLiteral("Combo_Casas"), 1440, 840, 4200, 315);
    Combo_Casas->setEditable(true);
    Picture_Buscar = crear_picture(c, QStringLiteral("Picture_Buscar"), QStringLiteral("Buscar Vivienda"),
                                   QStyle::SP_FileDialogContentsView, 5700, 825);
    rotulo(c, QStringLiteral("Cliente:"), 120, 1230);
    Combo_Clientes = crear_control<Desplegable>(c, QStringLiteral("Combo_Clientes"), 1440, 1230, 4200, 315);
    Combo_Clientes->setEditable(true);
    Picture_Buscar_Clientes = crear_picture(c, QStringLiteral("Picture_Buscar_Clientes"),
                                            QStringLiteral("Buscar Cliente"), QStyle::SP_FileDialogContentsView, 5700,
                                            1215);
    rotulo(c, QStringLiteral("F. Aviso:"), 120, 1620);
    Text_Avisos[1] = crear_control<CajaTexto>(c, QStringLiteral("Text_Avisos_1"), 1440, 1620, 1500, 300);
    Picture_Calendario2 = crear_picture(c, QStringLiteral("Picture_Calendario2"), QStringLiteral("Calendario"),
                                        QStyle::SP_FileDialogDetailedView, 3000, 1605);
    rotulo(c, QStringLiteral("Motivo:"), 120, 2010);
    Combo_Motivo = crear_control<Desplegable>(c, QStringLiteral("Combo_Motivo"), 1440, 2010, 3000, 315);
    Combo_Motivo->setEditable(true);
    rotulo(c, QStringLiteral("Estado:"), 120, 2400);
    Combo_Estado = crear_control<Desplegable>(c, QStringLiteral("Combo_Estado"), 1440, 2400, 3000, 315);
    Combo_Estado->setEditable(true);

    const char* fichas[] = {"Ver Ficha", "Ver Cliente", "Ver Alquiler"};
    const DibujoBoton dibujos[] = {DibujoBoton::Ficha, DibujoBoton::Portapapeles, DibujoBoton::Llaves};
    // Buttons stand 2400 apart, at 6600, 9000 and 11400. Their index is what Picture_Ficha_Click
    // uses to tell property, client and rental apart, so the order of both tables matters.
    for (int i = 0; i < 3; ++i) {
        Picture_Ficha[i] = crear_boton_imagen(c, QStringLiteral("Picture_Ficha_%1").arg(i),
                                              QString::fromUtf8(fichas[i]), dibujos[i], 6600 + 2400 * i, 360);
        // The index is captured by value, because the loop variable is gone by the time a button
        // is pressed.
        connect(Picture_Ficha[i], &QToolButton::clicked, this, [this, i] { Picture_Ficha_Click(i); });
    }
    Text_Avisos_2 = crear_control<CajaVariasLineas>(c, QStringLiteral("Text_Avisos_2"), 6600, 1110, 7900, 1620);
    Text_Avisos_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Avisos_2->setPlainText(OBSERVACIONES + QLatin1Char('\n'));

    Command_Nueva = crear_boton(c, QStringLiteral("Command_Nueva"), QStringLiteral("Nueva"), 6600, 2850, 1500, 375);
    Command_Guardar = crear_boton(c, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 8160, 2850, 1500,
                                  375);
    // Shares its place with Guardar; the two mode methods show one and hide the other.
    Command_Modificar = crear_boton(c, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"), 8160, 2850,
                                    1500, 375);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 9720, 2850, 1500,
                                   375);

    Frame_Buscar = crear_control<QGroupBox>(c, QStringLiteral("Frame_Buscar"), 120, 3330, 14415, 780);
    Frame_Buscar->setTitle(QStringLiteral("Buscar Avisos"));
    crear_etiqueta(Frame_Buscar, QStringLiteral("Label_Desde"), QStringLiteral("Fecha Desde:"), 120, 330, 1200, 240);
    Text_FechaDesde = crear_control<CajaTexto>(Frame_Buscar, QStringLiteral("Text_FechaDesde"), 1350, 300, 1400, 300);
    Picture_Calendario_Buscar[0] = crear_picture(Frame_Buscar, QStringLiteral("Picture_Calendario_Buscar_0"),
                                                 QStringLiteral("Calendario"), QStyle::SP_FileDialogDetailedView, 2800,
                                                 285);
    crear_etiqueta(Frame_Buscar, QStringLiteral("Label_Hasta"), QStringLiteral("Fecha Hasta:"), 3300, 330, 1200, 240);
    Text_FechaHasta = crear_control<CajaTexto>(Frame_Buscar, QStringLiteral("Text_FechaHasta"), 4530, 300, 1400, 300);
    Picture_Calendario_Buscar[1] = crear_picture(Frame_Buscar, QStringLiteral("Picture_Calendario_Buscar_1"),
                                                 QStringLiteral("Calendario"), QStyle::SP_FileDialogDetailedView, 5980,
                                                 285);
    Combo_Motivo_Buscar = crear_control<Desplegable>(Frame_Buscar, QStringLiteral("Combo_Motivo_Buscar"), 6600, 300,
                                                     2600, 315);
    Combo_Motivo_Buscar->setEditable(true);
    Combo_Estado_Buscar = crear_control<Desplegable>(Frame_Buscar, QStringLiteral("Combo_Estado_Buscar"), 9300, 300,
                                                     2600, 315);
    Combo_Estado_Buscar->setEditable(true);
    Command_Buscar = crear_boton(Frame_Buscar, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 12100, 285,
                                 1500, 345);

    grid_avisos = crear_control<GridLista>(c, QStringLiteral("grid_avisos"), 120, 4230, 14415, 3750);
    // The id has a column of no width; the click handlers get it through id(fila).
    grid_avisos->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Fecha"), 1800, Dato::Fecha},
                                 {QStringLiteral("Vivienda"), 3200},
                                 {QStringLiteral("Cliente"), 3200},
                                 {QStringLiteral("Motivo"), 2000},
                                 {QStringLiteral("F. Aviso"), 1800, Dato::Fecha},
                                 {QStringLiteral("Estado"), 2000}});

    // The casts give the list a single element type. The two date boxes are watched as well as the
    // notes, so entering any of the three removes the hint.
    for (QWidget* w : {static_cast<QWidget*>(Text_Avisos[0]), static_cast<QWidget*>(Text_Avisos[1]),
                       static_cast<QWidget*>(Text_Avisos_2)})
        w->installEventFilter(this);
    al_escoger(Combo_Casas, this, [this] { Combo_Casas_Click(); });
    al_escoger(Combo_Clientes, this, [this] { Combo_Clientes_Click(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this, [this] { abrir_buscar_clientes(this); });
    connect(Picture_Calendario, &QToolButton::clicked, this, [this] { elegir_fecha(Text_Avisos[0]); });
    connect(Picture_Calendario2, &QToolButton::clicked, this, [this] { elegir_fecha(Text_Avisos[1]); });
    connect(Picture_Calendario_Buscar[0], &QToolButton::clicked, this, [this] { elegir_fecha(Text_FechaDesde); });
    connect(Picture_Calendario_Buscar[1], &QToolButton::clicked, this, [this] { elegir_fecha(Text_FechaHasta); });
    connect(Command_Nueva, &QPushButton::clicked, this, &Ficha_Avisos::Command_Nueva_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Avisos::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Avisos::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Avisos::Command_Eliminar_Click);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Avisos::Command_Buscar_Click);
    connect(grid_avisos, &GridLista::pulsada, this, [this](int fila, int) { grid_avisos_Click(fila); });
    // A single press just marks the row; the double press loads the notice into the card.
    connect(grid_avisos, &GridLista::doble_pulsada, this, [this](int fila, int) { ver_aviso(grid_avisos->id(fila)); });
}

void Ficha_Avisos::cargar()
{
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Frame_Buscar, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Command_Nueva, g_paleta.color_fondo);
    for (QPushButton* b : {Command_Modificar, Command_Guardar, Command_Buscar})
        pintar_control(b, g_paleta.color_resalte);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    colorear_grid(grid_avisos);
    preparar_grid_avisos();
    modo_nuevo_aviso();
    Text_Avisos[0]->setText(formato_fecha(QDate::currentDate()));
    // The three fills share one try, so a failure in the first skips the other two. The lines
    // after it still run and the card stays usable for what was filled.
    try {
        rellenar_combo_casas(Combo_Casas);
        rellenar_combo_clientes(Combo_Clientes);
        rellenar_combos_avisos();
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // QComboBox selects the first item added to an empty list. Without these two lines the card
    // would open showing a property and a client nobody chose.
    Combo_Casas->setCurrentIndex(-1);
    Combo_Clientes->setCurrentIndex(-1);
    // An opener's property and client (the booking screen after a rental).
    casa_ = numero(g_casas.id_casa_actual);
    cliente_ = numero(g_clientes.id_cliente_actual);
    // A pending request for one day's notices fills the grid straight away. The day is read before
    // vaciar empties the request, and emptying it keeps the next load from listing that day again.
    if (g_listados.sql_listado.tipo == PresetListado::Tipo::AvisosDelDia) {
        const QDate dia = QDate::fromString(g_listados.sql_listado.desde, Qt::ISODate);
        g_listados.sql_listado.vaciar();
        grid_avisos->llenar_lista(consulta_avisos_del_dia(dia), {.icono_error = Icono::Ninguno, .rayas = 6});
    }
}

void Ficha_Avisos::activar()
{
    // The presets and the pickers' choices are taken once: what the user picks or
    // types afterwards stays.
    if (!g_casas.direccion_casa_preseleccionada.isEmpty()) {
        // Id and address are both used before the next line wipes the preselection.
        poner_casa_en_combo(Combo_Casas, casa_preseleccionada(), g_casas.direccion_casa_preseleccionada);
        preseleccionar_casa(0, QString()); // taken
        // Called directly so that casa_, the shared id and the grid all follow the property just
        // shown.
        Combo_Casas_Click();
    }
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty()
        && g_clientes.nombre_cliente_preseleccionado != MARCA_CLIENTE_NUEVO) {
        cliente_ = numero(g_clientes.id_cliente_preseleccionado);
        // An id that is not among the items gives -1; the client's name is then shown as plain
        // text while cliente_ keeps the id.
        const int i = cliente_ > 0 ? Combo_Clientes->findData(cliente_) : -1;
        Combo_Clientes->setCurrentIndex(i);
        if (i < 0) Combo_Clientes->setEditText(g_clientes.nombre_cliente_preseleccionado);
        // Emptying the name is enough to mark the choice as taken, since the test above looks at
        // the name.
        g_clientes.nombre_cliente_preseleccionado.clear();
    }
}

// Once cleared, the box no longer contains the hint, so later focus changes leave typed notes
// alone. The event is passed on to the base class and not swallowed, because the box still has to
// receive its focus.
bool Ficha_Avisos::eventFilter(QObject* objeto, QEvent* e)
{
    // The observations box shows its hint until a box of the notice is entered.
    if (e->type() == QEvent::FocusIn && Text_Avisos_2->toPlainText().contains(OBSERVACIONES)) Text_Avisos_2->clear();
    return Pantalla::eventFilter(objeto, e);
}

void Ficha_Avisos::preparar_grid_avisos()
{
    grid_avisos->vaciar();
    grid_avisos->fila_vacia_si_no_hay();
}

void Ficha_Avisos::rellenar_combos_avisos()
{
    // Both lists are read before any combo is touched. A failure goes up to cargar with the four
    // combos as they were.
    const auto [motivos, estados] = leer_aparte([] { return std::pair(motivos_avisos(), estados_avisos()); });
    Combo_Motivo->clear();
    Combo_Motivo->addItems(motivos);
    Combo_Motivo->setCurrentIndex(-1);
    Combo_Motivo_Buscar->clear();
    Combo_Motivo_Buscar->addItems(motivos);
    Combo_Motivo_Buscar->setCurrentIndex(-1);
    // Must follow the index change, because setting index -1 empties the edit text of the combo.
    Combo_Motivo_Buscar->setEditText(MOTIVO_BUSCAR);
    Combo_Estado->clear();
    Combo_Estado->addItems(estados);
    Combo_Estado->setCurrentIndex(-1);
    Combo_Estado_Buscar->clear();
    Combo_Estado_Buscar->addItems(estados);
    Combo_Estado_Buscar->setCurrentIndex(-1);
    Combo_Estado_Buscar->setEditText(ESTADO_BUSCAR);
}

// With no notice loaded there is nothing to change, delete or open, so Guardar is the only one of
// these buttons left.
void Ficha_Avisos::modo_nuevo_aviso()
{
    Command_Guardar->show();
    for (QWidget* w : {static_cast<QWidget*>(Command_Nueva), static_cast<QWidget*>(Command_Modificar),
                       static_cast<QWidget*>(Command_Eliminar)})
        w->hide();
    for (QToolButton* b : Picture_Ficha) b->hide();
}

// Counterpart of modo_nuevo_aviso, used once ver_aviso has a notice and its ids in place for the
// buttons shown here.
void Ficha_Avisos::modo_consulta_aviso()
{
    Command_Guardar->hide();
    for (QWidget* w : {static_cast<QWidget*>(Command_Nueva), static_cast<QWidget*>(Command_Modificar),
                       static_cast<QWidget*>(Command_Eliminar)})
        w->show();
    for (QToolButton* b : Picture_Ficha) b->show();
}

// Besides the fields it empties the ids and their shared copies, so that neither a later save nor
// another screen picks up the previous notice's property, client or rental. fecha_mostrada_ may
// stay: ver_aviso sets it again whenever it sets id_aviso_.
void Ficha_Avisos::limpiar_ficha_aviso()
{
    id_aviso_ = 0;
    for (CajaTexto* t : Text_Avisos) t->clear();
    // Left truly empty, without the hint, so there is nothing here for eventFilter to remove.
    Text_Avisos_2->clear();
    for (Desplegable* c : {Combo_Casas, Combo_Clientes, Combo_Motivo, Combo_Estado}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    casa_ = 0;
    cliente_ = 0;
    alquiler_ = 0;
    g_casas.id_casa_actual.clear();
    g_clientes.id_cliente_actual.clear();
    g_reservas.id_alquiler_modificar.clear();
}

// Lists by casa_, which the caller must have set already.
void Ficha_Avisos::listar_casa()
{
    grid_avisos->llenar_lista(consulta_avisos_casa(casa_), {.icono_error = Icono::Ninguno, .rayas = 6});
}

void Ficha_Avisos::Combo_Casas_Click()
{
    casa_ = casa_del_combo(Combo_Casas);
    // With no property found this stores "0", which numero reads back as none.
    g_casas.id_casa_actual = QString::number(casa_);
    listar_casa();
}

// Unlike a property, a client is taken only from the items of the list: a typed name that matches
// none gives 0, and the shared id is then left empty.
void Ficha_Avisos::Combo_Clientes_Click()
{
    const int i = elemento_mostrado(Combo_Clientes);
    cliente_ = i >= 0 ? Combo_Clientes->itemData(i).toLongLong() : 0;
    g_clientes.id_cliente_actual = cliente_ > 0 ? QString::number(cliente_) : QString();
}

void Ficha_Avisos::tomar_lo_mostrado()
{
    // A box left with a typed text: the notice goes to what it shows, the list stays.
    if (!muestra_lo_escogido(Combo_Casas)) {
        // Done here without Combo_Casas_Click, which would also reload the grid and replace the
        // user's search results. The client's handler lists nothing, so it can be reused below as
        // it is.
        casa_ = casa_del_combo(Combo_Casas);
        g_casas.id_casa_actual = QString::number(casa_);
    }
    // Skipped while the box still shows the chosen item, so that the id already held is kept.
    if (!muestra_lo_escogido(Combo_Clientes)) Combo_Clientes_Click();
}

void Ficha_Avisos::ver_aviso(qint64 id)
{
    // Clearing first means that a failed read or a missing notice leaves id_aviso_ at 0, and
    // Modificar and Eliminar then refuse to act.
    limpiar_ficha_aviso();
    // The notice, its property's address and its client's name are read beside the windows.
    std::optional<Aviso> a;
    QString direccion, nombre_cliente;
    try {
        // An id of 0 reads nothing and ends in the message for a missing notice.
        if (id > 0)
            std::tie(a, direccion, nombre_cliente) = leer_aparte([id] {
                // One call brings back all three values. Both returns have to build the same tuple
                // type, hence the two empty strings when there is no notice whose property and
                // client could be looked up.
                const std::optional<Aviso> leido = leer_aviso(id);
                if (!leido) return std::tuple(leido, QString(), QString());
                return std::tuple(leido, sacar_direccion_casa(leido->id_casa), sacar_nombre_cliente(leido->id_cliente));
            });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    if (!a) {
        mensaje(QStringLiteral("El aviso no existe, puede que haya sido eliminado"), Botones::Aceptar, Icono::Critico);
        return;
    }
    id_aviso_ = a->id;
    Text_Avisos[0]->setText(formato_fecha(a->fecha));
    // Kept as the box shows it, so that Command_Modificar_Click can tell whether the user touched
    // the date.
    fecha_mostrada_ = Text_Avisos[0]->text();
    Text_Avisos[1]->setText(formato_fecha(a->fecha_aviso));
    Text_Avisos_2->setPlainText(a->observaciones);
    // Set as text and not by index, so a reason or state that is no longer in the lists still
    // shows.
    Combo_Motivo->setEditText(a->motivo);
    Combo_Estado->setEditText(a->estado);
    casa_ = a->id_casa;
    cliente_ = a->id_cliente;
    g_casas.id_casa_actual = QString::number(casa_);
    g_clientes.id_cliente_actual = QString::number(cliente_);
    poner_casa_en_combo(Combo_Casas, casa_, direccion);
    const int i = cliente_ > 0 ? Combo_Clientes->findData(cliente_) : -1;
    Combo_Clientes->setCurrentIndex(i);
    // A client outside the list still gets a name in the box, and cliente_ holds the id either
    // way.
    if (i < 0) Combo_Clientes->setEditText(nombre_cliente);
    try {
        // The ids are copied into the lambda, so the read does not reach into the form. Its result
        // counts only when the notice has both a client and a property. If the read fails the
        // notice stays open, with alquiler_ still 0 from the clearing above.
        if (const auto r = leer_aparte([c = cliente_, k = casa_] { return alquiler_de_cliente(c, k); });
            r && cliente_ > 0 && casa_ > 0)
            alquiler_ = r->id;
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // Replaces the shared id even when no rental was found, so that it cannot point to another
    // notice's rental.
    g_reservas.id_alquiler_modificar = alquiler_ > 0 ? QString::number(alquiler_) : QString();
    modo_consulta_aviso();
}

// Checks the id and not the text of the box, so tomar_lo_mostrado has to run first. The client,
// the reason and the state may be missing; the property and the date of the notice may not.
bool Ficha_Avisos::validar()
{
    if (casa_ <= 0) {
        mensaje(QStringLiteral("Debe indicar la vivienda, para poder almacenar el aviso."), Botones::Aceptar,
                Icono::Critico);
        return false;
    }
    if (!leer_fecha(Text_Avisos[1]->text()).isValid()) {
        mensaje(QStringLiteral("Es necesario indicar la fecha del aviso."), Botones::Aceptar, Icono::Critico);
        Text_Avisos[1]->setFocus();
        return false;
    }
    return true;
}

namespace {
// Common to save and change, so both read the fields by the same rules. It does not set
// conservar_fecha, which concerns only a change.
Aviso aviso_de(qint64 casa, qint64 cliente, const QString& fecha, const QString& fecha_aviso, const QString& motivo,
               const QString& estado, const QString& observaciones)
{
    Aviso a;
    a.id_casa = casa;
    a.id_cliente = cliente;
    a.fecha = leer_fecha(fecha);
    // A recording date that is no date is today's.
    if (!a.fecha.isValid()) a.fecha = QDate::currentDate();
    // Has no fallback, since validar has already turned away a text that is no date.
    a.fecha_aviso = leer_fecha(fecha_aviso);
    a.motivo = motivo;
    a.estado = estado;
    a.observaciones = observaciones;
    return a;
}
} // namespace

void Ficha_Avisos::Command_Guardar_Click()
{
    // Without this step an address typed over an earlier choice would be saved under the earlier
    // property's id.
    tomar_lo_mostrado();
    if (!validar()) return;
    const Aviso a = aviso_de(casa_, cliente_, Text_Avisos[0]->text(), Text_Avisos[1]->text(),
                             Combo_Motivo->currentText(), Combo_Estado->currentText(), Text_Avisos_2->toPlainText());
    try {
        // An ErrorBD comes out through this call, and the method then returns before the success
        // message with the fields still filled for another try.
        guardar_aparte([&a] { return anadir_aviso(a); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mensaje(QStringLiteral("La información ha sido almacenada correctamente"), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Avisos::Command_Modificar_Click()
{
    if (id_aviso_ == 0) {
        mensaje(SIN_SELECCION, Botones::Aceptar, Icono::Critico);
        return;
    }
    tomar_lo_mostrado();
    if (!validar()) return;
    Aviso a = aviso_de(casa_, cliente_, Text_Avisos[0]->text(), Text_Avisos[1]->text(), Combo_Motivo->currentText(),
                       Combo_Estado->currentText(), Text_Avisos_2->toPlainText());
    // The comparison is between texts: if the box still reads as ver_aviso left it, the flag is
    // true. Any other text makes it false, and a.fecha holds the date read from the box, or
    // today's if it is no date.
    a.conservar_fecha = Text_Avisos[0]->text() == fecha_mostrada_;
    // A local copy lets the lambda work without capturing the form.
    const qint64 id = id_aviso_;
    escribir_y_avisar([id, &a] { return modificar_aviso(id, a); }, NO_ENCONTRADO,
                      QStringLiteral("El aviso ha sido modificado correctamente"), Icono::Ninguno);
}

void Ficha_Avisos::Command_Eliminar_Click()
{
    // Tested before asking, so the user is not made to confirm a deletion that has no notice to
    // act on.
    if (id_aviso_ == 0) {
        mensaje(SIN_SELECCION, Botones::Aceptar, Icono::Critico);
        return;
    }
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar el aviso? No podrá recuperarlo en un futuro"),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    const qint64 id = id_aviso_;
    // On a failed deletion the card keeps the notice and its mode. Only a successful one goes on
    // to empty it.
    if (!escribir_y_avisar([id] { return borrar_aviso(id); }, NO_ENCONTRADO + QLatin1Char('.'),
                           QStringLiteral("El aviso ha sido eliminado correctamente."), Icono::Ninguno))
        return;
    // Sets id_aviso_ back to 0, so the deleted notice can no longer be changed from here.
    limpiar_ficha_aviso();
    modo_nuevo_aviso();
}

void Ficha_Avisos::Command_Nueva_Click()
{
    // The recording date is left empty too; if it stays so, aviso_de fills in today's date on
    // saving.
    limpiar_ficha_aviso();
    modo_nuevo_aviso();
}

// Each condition is optional. A date box that is empty or holds no date sets no limit, so a lower
// date alone searches from that day on.
void Ficha_Avisos::Command_Buscar_Click()
{
    FiltroAvisos f;
    const QDate desde = leer_fecha(Text_FechaDesde->text());
    const QDate hasta = leer_fecha(Text_FechaHasta->text());
    if (desde.isValid()) f.desde = desde;
    if (hasta.isValid()) f.hasta = hasta;
    // The hint still in the box means no choice was made. Any other text goes into the filter as
    // it stands, whether picked or typed.
    if (Combo_Motivo_Buscar->currentText() != MOTIVO_BUSCAR) f.motivo = Combo_Motivo_Buscar->currentText();
    if (Combo_Estado_Buscar->currentText() != ESTADO_BUSCAR) f.estado = Combo_Estado_Buscar->currentText();
    grid_avisos->llenar_lista(consulta_buscar_avisos(f), {.icono_error = Icono::Ninguno, .rayas = 6});
}

void Ficha_Avisos::grid_avisos_Click(int fila)
{
    // The blank row of an empty list has no id and is not marked.
    if (grid_avisos->id(fila) == 0) return;
    grid_avisos->marcar_fila(fila);
}

// Uses the ids currently held by the card. The rental was looked up when ver_aviso loaded the
// notice; 0 means that none was found for that client and property, and the user is told so.
void Ficha_Avisos::Picture_Ficha_Click(int indice)
{
    if (indice == 0) {
        ver_ficha_casa(QString::number(casa_));
    } else if (indice == 1) {
        ver_ficha_cliente(QString::number(cliente_));
    } else if (alquiler_ > 0) {
        modificar_alquiler(QString::number(alquiler_));
    } else {
        mensaje(QStringLiteral("La vivienda no está actualmente alquilada al cliente"), Botones::Aceptar,
                Icono::Critico);
    }
}

} // namespace velmora
