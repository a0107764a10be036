/*
 * Builds and drives the screen where a property is rented or reserved for a client between two
 * dates, and where a stored booking is changed, converted or deleted. Choices from the lists, the
 * calendar and the shared presets fill the boxes; the save handlers gather them into one Reserva
 * through leer_pantalla and pass it to the booking services, whose Rechazo answers avisar turns
 * into messages. Globals such as g_reservas, g_casas and g_clientes carry ids between screens, so
 * loading, filling and marking presets as seen must happen in that order. The free functions at
 * the end open the screen or delete a booking for other callers.
 */
#include "bookings/ficha_alquilar.h"

#include "bookings/buscadores.h"
#include "bookings/reservas_servicios.h"

#include "clients/clientes_servicios.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/registro_pantallas.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

// Shared by the calendar check and avisar, so a bad end date is refused with the same words in
// both places.
const QString texto_fecha_hasta = QStringLiteral("La 'Fecha Hasta' tiene que ser superior a la fecha de inicio");

QFont fuente(const QString& familia, double puntos, bool negrita = false)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// The right edge always falls at x + 1350, whatever the width. With x = 4185 and the default 1300
// the label spans 4235 to 5535, where the boxes begin; with 2100 it spans 3435 to 5535.
QLabel* rotulo(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int ancho = 1300)
{
    // Field labels end at the left edge of their box, right-aligned.
    QLabel* l = crear_etiqueta(padre, nombre, texto, x - ancho + 1350, y, ancho, 285);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(fuente(QStringLiteral("Verdana"), 8.25, true));
    return l;
}

QLabel* titulo_parte(QWidget* padre, const QString& nombre, const QString& texto, int x, int y)
{
    QLabel* l = crear_etiqueta(padre, nombre, texto, x, y, 3000, 285);
    l->setFont(fuente(QStringLiteral("Verdana"), 9));
    l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    return l;
}

// A picture with its caption written on it, both acting as one.
QToolButton* imagen(QWidget* padre, const QString& nombre, const QString& etiqueta, const QString& texto,
                    QStyle::StandardPixmap icono, int x, int y, int ancho, int alto)
{
    auto* b = crear_control<QToolButton>(padre, nombre, x, y, ancho, alto);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setAutoRaise(true);
    // Without a caption the button stays a bare icon, and neither the bold font nor the "etiqueta"
    // property is set.
    if (!texto.isEmpty()) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setText(texto);
        b->setFont(fuente(QStringLiteral("Verdana"), 8.25, true));
        // The caption's own name, as the handlers of the label and the picture are one.
        b->setProperty("etiqueta", etiqueta);
    }
    return b;
}

// The list is editable because the screen also writes texts that are no item of it, such as the
// address of a withdrawn property or "No Encontrado".
Desplegable* combo(QWidget* padre, const QString& nombre, int x, int y, int ancho)
{
    auto* c = crear_control<Desplegable>(padre, nombre, x, y, ancho, 330);
    c->setEditable(true);
    c->setFont(fuente(QStringLiteral("Verdana"), 9));
    return c;
}

} // namespace

// Creates the widgets at fixed positions and connects them, but reads no data: lists, colours and
// initial values are left to cargar. Later code relies on what starts hidden here, such as the
// calendar, the edit frame and the payment pictures.
Ficha_Alquilar::Ficha_Alquilar(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Alquilar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setObjectName(QStringLiteral("Cerrar"));
    // The menu bar's height depends on the style, so it is measured, added to the window height
    // and used to push the background down. As the other controls live inside that background,
    // their coordinates need no correction.
    const int arriba = Menu->sizeHint().height();
    setFixedSize(px(14655), px(8100) + arriba);
    Menu->setGeometry(0, 0, width(), arriba);
    auto* fondo = crear_control<QWidget>(this, QStringLiteral("Picture_Alquilar(0)"), 0, 0, 14745, 8205);
    fondo->move(0, arriba);

    Label8 = crear_etiqueta(fondo, QStringLiteral("Label8"), QStringLiteral("Alquilar / Reservar"), 60, 75, 14550, 285);
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setFont(fuente(QStringLiteral("Segoe UI"), 9.75, true));
    auto* linea = crear_control<QFrame>(fondo, QStringLiteral("Line5"), 3210, 600, 15, 4470);
    linea->setFrameShape(QFrame::VLine);

    titulo_parte(fondo, QStringLiteral("Label11"), QStringLiteral("Seleccione el Inmueble:"), 3420, 570);
    rotulo(fondo, QStringLiteral("Label10"), QStringLiteral("Dirección:"), 4185, 1035);
    Combo_Casa = combo(fondo, QStringLiteral("Combo_Casa"), 5535, 1005, 3945);
    Picture_Buscar = imagen(fondo, QStringLiteral("Picture_Buscar"), {}, {}, QStyle::SP_FileDialogContentsView, 9570,
                            915, 525, 450);
    Picture_Ver_Casa = imagen(fondo, QStringLiteral("Picture_Ver_Casa(1)"), QStringLiteral("Label_VerVivienda"),
                              QStringLiteral("Ver Vivienda"), QStyle::SP_DirHomeIcon, 10200, 675, 1980, 705);

    rotulo(fondo, QStringLiteral("Label12"), QStringLiteral("Fecha Desde:"), 4185, 1500);
    rotulo(fondo, QStringLiteral("Label13"), QStringLiteral("Fecha Hasta:"), 4185, 1935);
    // Index 0 is the arrival day and index 1 the departure day throughout the class.
    Text_Fecha[0] = crear_control<CajaTexto>(fondo, QStringLiteral("Text_Fecha(0)"), 5535, 1455, 2400, 345);
    Text_Fecha[1] = crear_control<CajaTexto>(fondo, QStringLiteral("Text_Fecha(1)"), 5535, 1905, 2415, 345);
    for (CajaTexto* t : Text_Fecha) {
        t->setFont(fuente(QStringLiteral("Segoe UI"), 12, true));
        t->setEnabled(false); // written by the calendar and the openers only
    }
    Picture1 = imagen(fondo, QStringLiteral("Picture1"), {}, {}, QStyle::SP_FileDialogDetailedView, 7995, 1440, 750,
                      765);
    Calendario = crear_control<QCalendarWidget>(fondo, QStringLiteral("Calendario"), 7980, 2235, 2910, 2370);
    Calendario->setGridVisible(true);
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendario->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    Calendario->hide();
    Borrar_Fechas = crear_boton(fondo, QStringLiteral("Borrar_Fechas"), QStringLiteral("Borrar Fechas"), 5985, 2340,
                                1380, 300);
    // Being checkable, the button flips its state on a click; Borrar_Fechas_Click acts on the
    // checked state and resets it itself.
    Borrar_Fechas->setCheckable(true);
    Borrar_Fechas->hide();

    titulo_parte(fondo, QStringLiteral("Label14"), QStringLiteral("Alquilar a:"), 3435, 2970);
    Label_Estado = crear_etiqueta(fondo, QStringLiteral("Label_Estado"), {}, 3780, 2985, 4020, 270);
    rotulo(fondo, QStringLiteral("Label9"), QStringLiteral("Cliente:"), 4215, 3300);
    Combo_Clientes = combo(fondo, QStringLiteral("Combo_Clientes"), 5535, 3270, 3945);
    Picture_Buscar_Clientes = imagen(fondo, QStringLiteral("Picture_Buscar_Clientes"), {}, {},
                                     QStyle::SP_FileDialogContentsView, 9555, 3195, 525, 450);
    Picture_Ver_Cliente = imagen(fondo, QStringLiteral("Picture_Ver_Cliente(1)"), QStringLiteral("Label_VerCliente"),
                                 QStringLiteral("Ver Cliente"), QStyle::SP_FileDialogInfoView, 10185, 3000, 1980, 705);
    rotulo(fondo, QStringLiteral("Label15"), QStringLiteral("Modo:"), 4215, 3705);
    Combo_Modo = combo(fondo, QStringLiteral("Combo_Modo"), 5535, 3690, 3450);
    rotulo(fondo, QStringLiteral("Label_Importe"), QStringLiteral("Importe:"), 4215, 4110);
    Text_Importe = crear_control<CajaTexto>(fondo, QStringLiteral("Text_Importe"), 5535, 4095, 1470, 315);
    // Wider than the others, this label still ends at the left edge of its box.
    rotulo(fondo, QStringLiteral("Label_Importe_Propietario"), QStringLiteral("Importe Propietario:"), 4185, 4485,
           2100);
    Text_Importe_Propietario = crear_control<CajaTexto>(fondo, QStringLiteral("Text_Importe_Propietario"), 5535, 4470,
                                                        1470, 315);

    const QFont botones = fuente(QStringLiteral("Verdana"), 8.25, true);
    Command_Alquilar = crear_boton(fondo, QStringLiteral("Command_Alquilar"), QStringLiteral("Alquilar"), 5460, 5115,
                                   1335, 390);
    Command_Reservar = crear_boton(fondo, QStringLiteral("Command_Reservar"), QStringLiteral("Reservar"), 7050, 5115,
                                   1335, 390);
    // The frame lies exactly over the two buttons above: its origin (5415, 4935) plus the inner
    // offset (45, 180) gives (5460, 5115), the place of Command_Alquilar, and 5415 + 1635 gives
    // 7050, that of Command_Reservar. It fills its background so the covered buttons do not show
    // through.
    Frame_Modificar = crear_control<QFrame>(fondo, QStringLiteral("Frame_Modificar"), 5415, 4935, 3075, 735);
    Frame_Modificar->setAutoFillBackground(true);
    Command_Alquilar2 = crear_boton(Frame_Modificar, QStringLiteral("Command_Alquilar2"), QStringLiteral("Alquilar"),
                                    45, 180, 1335, 390);
    Command_Reservar2 = crear_boton(Frame_Modificar, QStringLiteral("Command_Reservar2"), QStringLiteral("Reservar"),
                                    1635, 180, 1335, 390);
    for (QPushButton* b : {Command_Alquilar, Command_Reservar, Command_Alquilar2, Command_Reservar2})
        b->setFont(botones);
    Frame_Modificar->hide();
    Command_Eliminar = crear_boton(fondo, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 6255, 5760,
                                   1335, 390);
    Command_Eliminar->setFont(fuente(QStringLiteral("Verdana"), 8.25));
    Command_Eliminar->hide();
    Picture_Pago_Cliente = imagen(fondo, QStringLiteral("Picture_Pago_Cliente"), QStringLiteral("Label_Pago_Clientes"),
                                  QStringLiteral("Asignar Pago Clientes"), QStyle::SP_DialogSaveButton, 4080, 5535,
                                  2700, 975);
    Picture_Pago_Propietario =
        imagen(fondo, QStringLiteral("Picture_Pago_Propietario"), QStringLiteral("Label_Pago_Propietarios"),
               QStringLiteral("Asignar Pago Propietarios"), QStyle::SP_DialogSaveButton, 7050, 5550, 2700, 975);
    for (QToolButton* b : {Picture_Pago_Cliente, Picture_Pago_Propietario}) {
        // The caption stands centred under the picture, in plain type, so the longer one is read whole.
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFont(fuente(QStringLiteral("Verdana"), 8.25));
        // They stay hidden until mostrar_pagos shows them after a booking has been saved.
        b->hide();
    }
    Command_Comprobar = crear_boton(fondo, QStringLiteral("Command_Comprobar"),
                                    QStringLiteral("Comprobar Disponibilidad"), 225, 6135, 2100, 405);
    Command_Comprobar->hide();
    Calendario->raise(); // it opens over the client part

    al_escoger(Combo_Casa, this, &Ficha_Alquilar::Combo_Casa_Click);
    al_escoger(Combo_Modo, this, &Ficha_Alquilar::Combo_Modo_Click);
    al_escoger(Combo_Clientes, this, &Ficha_Alquilar::Combo_Clientes_Click);
    connect(Picture1, &QToolButton::clicked, this, &Ficha_Alquilar::Picture1_Click);
    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Alquilar::Calendario_DateClick);
    // Qt also emits activated for the Enter key, so a day can be taken from the keyboard through
    // the same handler.
    connect(Calendario, &QCalendarWidget::activated, this, &Ficha_Alquilar::Calendario_DateClick);
    connect(Borrar_Fechas, &QPushButton::clicked, this, &Ficha_Alquilar::Borrar_Fechas_Click);
    connect(Picture_Buscar, &QToolButton::clicked, this, &Ficha_Alquilar::Picture_Buscar_Click);
    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this, &Ficha_Alquilar::Picture_Buscar_Clientes_Click);
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Ficha_Alquilar::Picture_Ver_Casa_Click);
    connect(Picture_Ver_Cliente, &QToolButton::clicked, this, &Ficha_Alquilar::Picture_Ver_Cliente_Click);
    connect(Picture_Pago_Cliente, &QToolButton::clicked, this, &Ficha_Alquilar::ver_pagos_clientes);
    connect(Picture_Pago_Propietario, &QToolButton::clicked, this, &Ficha_Alquilar::ver_pagos_propietarios);
    connect(Command_Alquilar, &QPushButton::clicked, this, &Ficha_Alquilar::Command_Alquilar_Click);
    connect(Command_Reservar, &QPushButton::clicked, this, &Ficha_Alquilar::Command_Reservar_Click);
    connect(Command_Alquilar2, &QPushButton::clicked, this, &Ficha_Alquilar::Command_Alquilar2_Click);
    connect(Command_Reservar2, &QPushButton::clicked, this, &Ficha_Alquilar::Command_Reservar2_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Alquilar::Command_Eliminar_Click);
}

// --- load and activate ----------------------------------------------------------------------

void Ficha_Alquilar::cargar()
{
    // The three lists take the focus colours as the amount does; the owner's amount
    // keeps its own colour whatever has the focus.
    for (Desplegable* c : {Combo_Casa, Combo_Clientes, Combo_Modo}) color_de_foco(c, true);
    color_de_foco(Text_Importe_Propietario, false);
    for (QPushButton* b :
         {Command_Alquilar, Command_Comprobar, Command_Reservar, Command_Alquilar2, Command_Reservar2}) {
        // The palette is copied and only its Button role changed, so the other colours of the
        // button stay as they were.
        QPalette p = b->palette();
        p.setColor(QPalette::Button, color_de(g_paleta.color_fondo));
        b->setPalette(p);
    }
    // The frame paints its own background, so it takes the palette of the screen to blend in with
    // it.
    Frame_Modificar->setPalette(palette());
    Borrar_Fechas->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;")
            .arg(color_de(g_paleta.color_cabecera).name(), color_de(g_paleta.color_fondo).name()));
    Command_Eliminar->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(color_de(g_paleta.color_borrar).name()));
    colorear_calendario(Calendario);

    // This must come before the lists are filled below, since it removes their items as well as
    // their texts.
    vaciar();
    Picture_Ver_Casa->hide();
    Picture_Ver_Cliente->hide();
    Calendario->setSelectedDate(QDate::currentDate());
    // A new booking never overwrites a stored reservation: only the reservations list,
    // opening one on this screen, names the one "Reservar" rewrites.
    reserva_abierta_ = 0;
    // With -1 the screen starts a plain new booking and the reservation being edited is reset to
    // "0". With another value both buttons stay disabled until dates arrive, through the calendar
    // or preseleccionar_fechas, or until mostrar_reserva shows a booking. The old
    // id_reserva_edicion then survives, but it no longer matches reserva_abierta_, so it is not
    // overwritten.
    if (g_reservas.alquilar_desde_ocupacion == -1) {
        g_reservas.id_reserva_edicion = QStringLiteral("0");
    } else {
        Command_Alquilar->setEnabled(false);
        Command_Reservar->setEnabled(false);
    }
    // A failed read is reported and the screen still opens, with whichever lists were filled
    // before the failure.
    try {
        rellenar_combo_casas(Combo_Casa);
        rellenar_combo_clientes(Combo_Clientes);
        Combo_Modo->addItems(leer_aparte([] { return nombres_temporadas(); }));
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Qt makes the first item current when items enter an empty combo. Without this reset the
    // screen would open with a property, client and season nobody chose; the empty edit texts
    // below complete it.
    Combo_Casa->setCurrentIndex(-1);
    Combo_Clientes->setCurrentIndex(-1);
    Combo_Modo->setCurrentIndex(-1);
    Combo_Casa->setEditText({});
    Combo_Clientes->setEditText({});
    Combo_Modo->setEditText({});
}

// Empties the lists, dates and remembered property. The two amounts and cliente_ are not touched,
// so a caller that needs those reset must do it itself, as Command_Eliminar_Click does with
// cliente_.
void Ficha_Alquilar::vaciar()
{
    // clear() leaves a text set without a matching entry in the box; clearEditText() takes it too.
    for (Desplegable* c : {Combo_Casa, Combo_Clientes, Combo_Modo}) {
        c->clear();
        c->clearEditText();
    }
    for (CajaTexto* t : Text_Fecha) t->clear();
    // The id and its text go together: a leftover pair would let casa_del_combo give the old id to
    // an equal address typed later.
    casa_dada_ = 0;
    casa_dada_texto_.clear();
}

// Besides a normal activation, this runs after each picker, card or payment screen opened from
// here returns, so it has to be harmless when nothing new was preset.
void Ficha_Alquilar::activar() { tomar_presets(); }

// A click on the background (Picture_Alquilar_Click) hides the calendar.
void Ficha_Alquilar::mousePressEvent(QMouseEvent* e)
{
    // The base handler still runs afterwards, so hiding the calendar does not swallow the click.
    Calendario->hide();
    Pantalla::mousePressEvent(e);
}

// A preset is taken over once, when it is new: returning from a card or a payment
// screen never undoes what the user typed since.
void Ficha_Alquilar::tomar_presets()
{
    const QString casa = g_casas.direccion_casa_preseleccionada;
    // The key of the preset is compared, not just the address, and it is recorded before anything
    // is filled in. A second activation with the same preset therefore leaves the boxes alone.
    if (!casa.isEmpty() && clave_casa_preseleccionada() != casa_vista_) {
        casa_vista_ = clave_casa_preseleccionada();
        const qint64 id = casa_preseleccionada();
        // The box is set first and the price data is read after. With id 0 only the address is
        // shown, and the season and amounts stay as they were.
        poner_casa(id, casa);
        if (id > 0) elegir_casa(id);
    }
    // The key joins id and name, so two clients with the same name but ids 12 and 15 count as
    // different presets. presets_vistos must build it in the same way.
    const QString cliente = g_clientes.id_cliente_preseleccionado + QLatin1Char('|')
                            + g_clientes.nombre_cliente_preseleccionado;
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty() && cliente != cliente_visto_) {
        cliente_visto_ = cliente;
        Combo_Clientes->setEditText(g_clientes.nombre_cliente_preseleccionado);
        // cliente_ is what leer_pantalla stores in the booking; the two globals below serve the
        // other screens, and id_cliente_actual is the one the "Ver Cliente" picture opens.
        cliente_ = numero_id(g_clientes.id_cliente_preseleccionado);
        g_clientes.id_cliente_seleccionado = g_clientes.id_cliente_preseleccionado;
        g_clientes.id_cliente_actual = g_clientes.id_cliente_preseleccionado;
        Picture_Ver_Cliente->show();
    }
}

// Marks the current presets as already taken without applying them, so the next activar skips
// them. It is needed whenever this screen has just filled its boxes from another source or has
// written the presets itself.
void Ficha_Alquilar::presets_vistos()
{
    casa_vista_ = clave_casa_preseleccionada();
    cliente_visto_ = g_clientes.id_cliente_preseleccionado + QLatin1Char('|')
                     + g_clientes.nombre_cliente_preseleccionado;
}

// --- property, season and client -------------------------------------------------------------

void Ficha_Alquilar::Combo_Casa_Click(int indice)
{
    if (indice < 0) return;
    // The id comes from the item's data and not from its text, because two properties may share an
    // address.
    elegir_casa(Combo_Casa->itemData(indice).toLongLong());
}

// Reads the price record first and touches the globals and boxes only once it has arrived, so the
// screen never mixes two properties. On success the season and both amounts are overwritten,
// including anything typed in them.
void Ficha_Alquilar::elegir_casa(qint64 id)
{
    std::optional<PrecioCasa> p;
    try {
        p = leer_aparte([id] { return leer_precio_casa(id); });
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
        // A property that cannot be read changes nothing on the screen.
    }
    // Empty both when the read failed and when the property gave no record; either way the earlier
    // choice stands.
    if (!p) return;
    g_casas.id_casa_seleccionada = QString::number(p->id);
    g_casas.id_casa_actual = g_casas.id_casa_seleccionada;
    Picture_Ver_Casa->show();
    Calendario->hide();
    Combo_Modo->setEditText(p->modo);
    // The client's amount comes from importe_cliente and the owner's from precio.
    Text_Importe->setText(formato_importe(p->importe_cliente));
    Text_Importe_Propietario->setText(formato_importe(p->precio));
}

// Replaces the client's amount with the price of the chosen season; the owner's amount is not
// changed here.
void Ficha_Alquilar::Combo_Modo_Click(int indice)
{
    if (indice < 0) return;
    // The season price of the property shown, not of one chosen earlier elsewhere.
    const qint64 casa = casa_del_combo();
    if (casa == 0) {
        mensaje(QStringLiteral("Para obtener el importe por temporada debe indicar una vivienda."), Botones::Aceptar,
                Icono::Critico);
        // Without a property there is no season price to look up, so the season just picked is
        // taken out of the box again.
        Combo_Modo->setEditText({});
        return;
    }
    const QString temporada = Combo_Modo->itemText(indice);
    try {
        const std::optional<double> importe = leer_aparte([&] { return importe_temporada(casa, temporada); });
        // No price for the season is different from a price of zero: the amount box keeps its
        // earlier value, while the chosen season stays in the list box.
        if (!importe) {
            mensaje(QStringLiteral("La vivienda no tiene estipulado un importe para la temporada: ") + temporada,
                    Botones::Aceptar, Icono::Critico);
            return;
        }
        Text_Importe->setText(formato_importe(*importe));
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Alquilar::Combo_Clientes_Click(int indice)
{
    if (indice < 0) return;
    // The chosen item's own id: of two namesakes, the one picked.
    elegir_cliente(Combo_Clientes->itemData(indice).toLongLong(), Combo_Clientes->itemText(indice));
}

// Makes the client current both for this booking (cliente_) and for the shared globals, then shows
// the name and the card picture. Ids of zero or less are ignored, so an item without a usable id
// cannot replace the client already held.
void Ficha_Alquilar::elegir_cliente(qint64 id, const QString& nombre)
{
    if (id <= 0) return;
    cliente_ = id;
    g_clientes.id_cliente_seleccionado = QString::number(id);
    g_clientes.id_cliente_actual = g_clientes.id_cliente_seleccionado;
    Combo_Clientes->setEditText(nombre);
    Picture_Ver_Cliente->show();
    Calendario->hide();
}

// Resolves the property box to an id in three steps: the current list item, then the property
// given by poner_casa, and last a lookup by the text. The order matters because an address alone
// may fit several properties. It returns 0 when the lookup fails, after showing the error.
qint64 Ficha_Alquilar::casa_del_combo() const
{
    const QString texto = Combo_Casa->currentText();
    const int i = Combo_Casa->currentIndex();
    // Editing the text of a combo does not move its current index, so the index counts only while
    // elemento_mostrado agrees with it.
    if (i >= 0 && elemento_mostrado(Combo_Casa) == i) return Combo_Casa->itemData(i).toLongLong();
    // A property outside the list (withdrawn) given by id: not the first of its address.
    if (casa_dada_ > 0 && texto == casa_dada_texto_) return casa_dada_;
    try {
        return casa_de_lista(Combo_Casa);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return 0;
    }
}

// Shows a property and remembers its id with the text, which lets casa_del_combo find it even when
// the list has no such item.
void Ficha_Alquilar::poner_casa(qint64 id, const QString& texto)
{
    // Two properties may share an address (or differ in case only): the id decides.
    Combo_Casa->setCurrentIndex(id > 0 ? Combo_Casa->findData(id) : Combo_Casa->findText(texto, Qt::MatchFixedString));
    // This must follow setCurrentIndex, which rewrites the edit text: for an id missing from the
    // list the index becomes -1 and the box would be left blank.
    Combo_Casa->setEditText(texto);
    // An id of 0 may be stored here; casa_del_combo uses the remembered pair only when the id is
    // above zero.
    casa_dada_ = id;
    casa_dada_texto_ = Combo_Casa->currentText(); // as the box shows it
}

// Publishes the property in the box as the shared preset for the screen about to open. The preset
// is marked as seen at once; otherwise the return to this screen would take it as new and
// overwrite the amounts with the property's stored ones.
void Ficha_Alquilar::entregar_casa()
{
    const QString texto = Combo_Casa->currentText();
    // An empty box is handed over as id 0 directly, without trying to resolve it.
    preseleccionar_casa(texto.isEmpty() ? 0 : casa_del_combo(), texto);
    casa_vista_ = clave_casa_preseleccionada();
}

// --- calendar ---------------------------------------------------------------------------------

void Ficha_Alquilar::Picture1_Click()
{
    if (Combo_Casa->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione una vivienda desde la lista desplegable"), Botones::Aceptar,
                Icono::Exclamacion);
        return;
    }
    // The lower bound is worked out only for a new rental that has no arrival day yet. Once that
    // day is set, or while a stored rental is edited, the calendar keeps the bound it has.
    if (g_reservas.id_alquiler_edicion == QLatin1String("0") && Text_Fecha[0]->text().isEmpty()) {
        const QDate hoy = QDate::currentDate();
        std::optional<QDate> fin;
        try {
            // The capture evaluates casa_del_combo here, before leer_aparte is called, so the
            // lambda carries a plain id and does not touch the widgets.
            fin = leer_aparte([casa = casa_del_combo()] { return fin_alquiler_actual(casa); });
        } catch (const ErrorBD& e) {
            registrar_fallo(e);
            // Without the current rental the calendar keeps its wide bound.
        }
        // The end of the current rental is itself selectable: if it ends on 10 March, the new stay
        // can start on 10 March. With no current rental the bound is 1825 days back, five years of
        // 365 days.
        Calendario->setMinimumDate(fin.value_or(hoy.addDays(-1825)));
    }
    Calendario->show();
    Calendario->raise();
}

// One calendar serves both dates: while the arrival box is empty a click fills it, and from then
// on each click sets or replaces the departure. To change the arrival, the dates must first be
// cleared with Borrar_Fechas.
void Ficha_Alquilar::Calendario_DateClick(const QDate& dia)
{
    if (Text_Fecha[0]->text().isEmpty()) {
        Text_Fecha[0]->setText(formato_fecha(dia));
        Calendario->hide();
        return;
    }
    // The departure day must come after the arrival day: a stay has at least one night.
    const QDate desde = leer_fecha(Text_Fecha[0]->text());
    // With an arrival on 3 May, a click on 3 May or earlier is refused and the calendar stays open
    // for another try; 4 May is accepted as a stay of one night.
    if (desde.isValid() && dia <= desde) {
        mensaje(texto_fecha_hasta, Botones::Aceptar, Icono::Critico);
        return;
    }
    Text_Fecha[1]->setText(formato_fecha(dia));
    Borrar_Fechas->show();
    // cargar may have left both buttons disabled; with the two dates present a save can now be
    // attempted.
    Command_Alquilar->setEnabled(true);
    Command_Reservar->setEnabled(true);
    Calendario->hide();
}

void Ficha_Alquilar::Borrar_Fechas_Click()
{
    Calendario->hide();
    if (!Borrar_Fechas->isChecked()) return;
    // Reset before the question, so that either answer leaves the button ready. If it stayed
    // checked, the next click would only uncheck it and do nothing.
    Borrar_Fechas->setChecked(false);
    if (mensaje(QStringLiteral("¿Realmente desea borrar las fechas introducidas?"), Botones::SiNo) != Respuesta::Si)
        return;
    // While a stored rental is edited, Picture1_Click does not compute a bound, so it is widened
    // here to let an earlier arrival be chosen. For a new rental the next opening of the calendar
    // works it out again, as the arrival box is then empty.
    if (g_reservas.id_alquiler_edicion != QLatin1String("0")) Calendario->setMinimumDate(QDate(1753, 1, 1));
    for (CajaTexto* t : Text_Fecha) t->clear();
}

void Ficha_Alquilar::mostrar_fechas(const QDate& desde, const QDate& hasta)
{
    Text_Fecha[0]->setText(formato_fecha(desde));
    Text_Fecha[1]->setText(formato_fecha(hasta));
}

void Ficha_Alquilar::preseleccionar_fechas(const QDate& desde, const QDate& hasta)
{
    // The screen must be loaded before the dates are written: cargar empties both date boxes and
    // may disable both buttons, which would undo the lines below.
    if (!cargada()) entrar();
    mostrar_fechas(desde, hasta);
    Command_Alquilar->setEnabled(true);
    Command_Reservar->setEnabled(true);
}

// --- pickers, cards and payments -----------------------------------------------------------------

void Ficha_Alquilar::abrir_otra(const QString& nombre)
{
    // Opens another registered screen on top of this one. activar runs afterwards even when the
    // opening failed, so presets changed meanwhile are still picked up.
    try {
        abrir_pantalla(nombre, this);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    activar();
}

// A choice in a picker is new even when it names what is shown.
void Ficha_Alquilar::Picture_Buscar_Click()
{
    // Forgetting the key makes tomar_presets treat the choice as new, so picking the same property
    // again reloads its season and amounts. After a cancel the old preset is back and equals the
    // key, so nothing changes.
    if (buscar_casa_preseleccionada()) casa_vista_.clear();
    activar();
}

void Ficha_Alquilar::Picture_Buscar_Clientes_Click()
{
    // Here too the emptied key forces the chosen client into the box, even if the name there had
    // been edited by hand since the last choice.
    if (buscar_cliente_preseleccionado()) cliente_visto_.clear();
    activar();
}

void Ficha_Alquilar::Picture_Ver_Casa_Click()
{
    Calendario->hide();
    // Shows the card of id_casa_actual, which elegir_casa and mostrar_reserva set; a different
    // address merely typed in the box does not change it.
    ver_ficha_casa(g_casas.id_casa_actual);
    activar();
}

void Ficha_Alquilar::Picture_Ver_Cliente_Click()
{
    Calendario->hide();
    ver_ficha_cliente(g_clientes.id_cliente_actual);
    activar();
}

void Ficha_Alquilar::ver_pagos_clientes()
{
    // The property has to be handed over before the payment screen opens, so that the preset names
    // what this screen shows and not an earlier choice.
    entregar_casa();
    abrir_otra(QStringLiteral("Ficha_Pago"));
}

void Ficha_Alquilar::ver_pagos_propietarios()
{
    entregar_casa();
    abrir_otra(QStringLiteral("Ficha_Recibos_Propietarios"));
}

// Called after a successful save. The pictures always appear, but one whose screen is not
// registered is disabled, since there would be nothing to open.
void Ficha_Alquilar::mostrar_pagos()
{
    Picture_Pago_Cliente->setVisible(true);
    Picture_Pago_Propietario->setVisible(true);
    Picture_Pago_Cliente->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Pago")));
    Picture_Pago_Propietario->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Recibos_Propietarios")));
}

// --- saves ------------------------------------------------------------------------------------------

std::optional<Reserva> Ficha_Alquilar::leer_pantalla()
{
    // Collects the boxes into one booking, or returns nothing when either amount cannot be
    // converted, in which case the callers stop without saving. Missing dates, property or client
    // are not refused here: they travel on and come back as a Rechazo. The booking's own id is not
    // filled in; the handlers that change a stored booking set it.
    Reserva r;
    const std::optional<double> importe = convertir_importe(Text_Importe, QStringLiteral("Importe"));
    if (!importe) return std::nullopt;
    r.importe = *importe;
    const std::optional<double> propietario = convertir_importe(Text_Importe_Propietario,
                                                                QStringLiteral("Importe Propietario"));
    if (!propietario) return std::nullopt;
    r.importe_propietario = *propietario;
    r.id_casa = casa_del_combo();
    if (!muestra_lo_escogido(Combo_Clientes)) {
        // The box left with a typed name: the client it shows, else none (told as no client).
        const int i = elemento_mostrado(Combo_Clientes);
        // The result is written back to cliente_, so a client chosen earlier is not saved under a
        // name that has since been replaced.
        cliente_ = i >= 0 ? Combo_Clientes->itemData(i).toLongLong() : 0;
    }
    r.id_cliente = cliente_;
    r.modo = Combo_Modo->currentText();
    r.desde = leer_fecha(Text_Fecha[0]->text());
    r.hasta = leer_fecha(Text_Fecha[1]->text());
    return r;
}

// Turns a refusal into its message. nuevo_alquiler picks the wording for a rental instead of a
// reservation, and is also true when a stored rental is changed; cambio matters only for
// SegundoAlquiler, to tell an edit from a new entry.
void Ficha_Alquilar::avisar(Rechazo r, bool nuevo_alquiler, bool cambio)
{
    QString texto;
    Icono icono = Icono::Critico;
    switch (r) {
    case Rechazo::Ninguno: return;
    case Rechazo::FechasVacias:
        // One refusal covers two situations: a date box is empty, or both are filled but the range
        // is not accepted. The boxes are looked at again to choose the message.
        texto = Text_Fecha[0]->text().isEmpty() || Text_Fecha[1]->text().isEmpty()
                    ? QStringLiteral("Indique las fechas de la estancia desde el calendario")
                    : texto_fecha_hasta;
        break;
    case Rechazo::InicioLejano:
        texto = QStringLiteral("No puede alquilar una vivienda si la fecha de inicio del alquiler supera los 15 dias a "
                               "la fecha actual.");
        icono = Icono::Ninguno;
        break;
    case Rechazo::SinCliente:
        texto = QStringLiteral("El cliente no existe, seleccione un cliente desde la lista desplegable");
        break;
    case Rechazo::SinCasa:
        texto = nuevo_alquiler
                    ? QStringLiteral("No es posible almacenar el alquiler. Vuelva a indicar la vivienda desde "
                                     "el menú desplegable")
                    : QStringLiteral("No es posible almacenar la reserva. Vuelva a indicar la vivienda desde "
                                     "el menú desplegable");
        break;
    case Rechazo::Ocupada: texto = QStringLiteral("La vivienda está ocupada en esas fechas."); break;
    case Rechazo::SegundoAlquiler:
        texto = cambio ? QStringLiteral("La vivienda ya ha sido alquilada anteriormente. No es posible almacenar dos "
                                        "alquileres.")
                       : QStringLiteral("No es posible tener dos alquileres sobre la misma vivienda, utilice las "
                                        "reservas. Si desea modificar el alquiler actual, acceda al menú Alquileres - "
                                        "Listado de Alquileres y seleccione la vivienda.");
        break;
    case Rechazo::NoEncontrada:
        texto = nuevo_alquiler ? QStringLiteral("No se ha podido encontrar el alquiler, vuelva a seleccionarlo")
                               : QStringLiteral("No se ha podido encontrar la reserva, vuelva a seleccionarla");
        break;
    }
    mensaje(texto, Botones::Aceptar, icono);
}

void Ficha_Alquilar::Command_Alquilar_Click()
{
    try {
        const std::optional<Reserva> r = leer_pantalla();
        if (!r) return;
        const QDate hoy = QDate::currentDate();
        const ResultadoReserva res = guardar_aparte([&] { return guardar_alquiler(*r, hoy); });
        if (!res.ok()) return avisar(res.rechazo, true, false);
        // The reminder is offered only when its screen exists; otherwise a plain confirmation is
        // shown. The rental is already stored at this point, so the answer does not affect it.
        if (pantalla_registrada(QStringLiteral("Ficha_Avisos"))) {
            if (mensaje(QStringLiteral("La vivienda ha sido alquilada correctamente. ¿Desea programar un aviso?"),
                        Botones::SiNo)
                == Respuesta::Si) {
                // Ids and presets of the saved booking are put in place for the reminder screen,
                // and only then marked as seen. Without presets_vistos, coming back would apply
                // the client preset to this screen once more.
                g_casas.id_casa_actual = QString::number(r->id_casa);
                g_clientes.id_cliente_actual = QString::number(r->id_cliente);
                entregar_casa();
                g_clientes.nombre_cliente_preseleccionado = Combo_Clientes->currentText();
                g_clientes.id_cliente_preseleccionado = g_clientes.id_cliente_actual;
                presets_vistos();
                abrir_otra(QStringLiteral("Ficha_Avisos"));
            }
        } else {
            mensaje(QStringLiteral("La vivienda ha sido alquilada correctamente."), Botones::Aceptar,
                    Icono::Informacion);
        }
        // Reached after either confirmation, with or without a reminder, since payments can be
        // assigned to any saved rental.
        mostrar_pagos();
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Alquilar::Command_Reservar_Click()
{
    try {
        const std::optional<Reserva> r = leer_pantalla();
        if (!r) return;
        const qint64 edicion = numero_id(g_reservas.id_reserva_edicion);
        // An existing reservation is overwritten only if this screen opened it from the list. With
        // both ids at 40, reservation 40 is rewritten; with 40 left in the global but
        // reserva_abierta_ at 0, the result is 0 and a new one is stored.
        const qint64 sobrescribir = edicion == reserva_abierta_ ? edicion : 0;
        const ResultadoReserva res = guardar_aparte([&] { return guardar_reserva(*r, sobrescribir); });
        if (!res.ok()) return avisar(res.rechazo, false, false);
        mensaje(QStringLiteral("La Vivienda ha sido reservada correctamente."), Botones::Aceptar, Icono::Informacion);
        mostrar_pagos();
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

// --- edit mode ----------------------------------------------------------------------------------------

void Ficha_Alquilar::mostrar_reserva(TablaReserva t, const DetalleReserva& d, Origen origen)
{
    // Loading comes first, because cargar would otherwise wipe the lists, dates and
    // reserva_abierta_ after they had been filled here.
    if (!cargada()) entrar();
    const Reserva& r = d.reserva;
    const QString id = QString::number(r.id);
    const bool listado = origen == Origen::ListadoReservas;
    if (listado) {
        Picture_Ver_Casa->show();
        Picture_Ver_Cliente->show();
    }
    // The frame covers the buttons for new bookings, so from here on the user's clicks reach
    // Command_Alquilar2 and Command_Reservar2.
    Frame_Modificar->show();
    // One of the two ids is set and the other cleared. The edit and delete handlers decide by
    // whichever is not empty, so leaving both set would make them act on the wrong table.
    if (t == TablaReserva::Alquiler) {
        g_reservas.id_alquiler_modificar = id;
        g_reservas.id_reserva_modificar.clear();
    } else {
        g_reservas.id_reserva_modificar = id;
        g_reservas.id_alquiler_modificar.clear();
    }
    // Only a reservation opened from the list gets reserva_abierta_, which is what allows
    // Command_Reservar_Click to rewrite it.
    if (listado) {
        g_reservas.id_reserva_edicion = id;
        reserva_abierta_ = r.id;
    } else {
        g_reservas.id_alquiler_edicion = id;
    }
    g_casas.id_casa_actual = QString::number(r.id_casa);
    g_clientes.id_cliente_actual = QString::number(r.id_cliente);
    Text_Importe->setText(listado ? formato_numero(r.importe) : formato_importe(r.importe));
    // Shown on both roads: the owner's amount the reservation keeps goes on to its rental.
    Text_Importe_Propietario->setText(formato_importe(r.importe_propietario));

    // Dropping the current item first keeps a property chosen earlier from remaining selected when
    // the booking's own one cannot be found.
    Combo_Casa->setCurrentIndex(-1);
    if (d.direccion) {
        // The booking's own property, by its stored id.
        poner_casa(r.id_casa, *d.direccion);
    } else {
        Combo_Casa->setEditText({});
        mensaje(listado ? QStringLiteral("No se ha encontrado la vivienda, puede que haya sido eliminada")
                        : QStringLiteral("No se ha podido encontrar la vivienda."),
                Botones::Aceptar, Icono::Critico);
    }
    // The client of the booking, never one chosen before on another screen; a booking
    // whose client row is gone keeps its client id unless another is chosen.
    Combo_Clientes->setCurrentIndex(-1);
    cliente_ = r.id_cliente;
    if (d.cliente) {
        // The selected client changes only when the client row was found; id_cliente_actual was
        // already set above in both cases.
        g_clientes.id_cliente_seleccionado = QString::number(r.id_cliente);
        Combo_Clientes->setEditText(*d.cliente);
    } else {
        Combo_Clientes->setEditText(listado ? QStringLiteral("No Encontrado") : QString());
        mensaje(listado ? QStringLiteral("No se ha encontrado el cliente, puede que haya sido eliminado")
                        : QStringLiteral("No se ha podido encontrar el cliente."),
                Botones::Aceptar, Icono::Critico);
    }
    if (!listado) {
        Picture_Ver_Cliente->show();
        // When the booking was reached through its property, the link to the property card is
        // hidden.
        Picture_Ver_Casa->setVisible(origen == Origen::PorId);
        Command_Alquilar->setVisible(true);
        Command_Reservar->setVisible(true);
        Borrar_Fechas->show();
    }
    Command_Alquilar->setEnabled(true);
    Command_Reservar->setEnabled(true);
    // Deleting is offered for a booking opened by its own id or from the list, not for one reached
    // through its property.
    Command_Eliminar->setVisible(origen != Origen::PorCasa);
    // The order counts: the frame goes above the buttons it covers, and then the calendar above
    // the frame, so that it is not hidden when opened.
    Frame_Modificar->raise();
    Calendario->raise();
    Combo_Modo->setEditText(r.modo);
    mostrar_fechas(r.desde, r.hasta);
    // Presets pending from earlier screens do not overwrite the booking just shown.
    presets_vistos();
}

void Ficha_Alquilar::Command_Alquilar2_Click()
{
    try {
        // What is being edited decides the meaning of the button: a rental is changed in place,
        // while a reservation is turned into a rental. With neither id set nothing happens.
        if (!g_reservas.id_alquiler_modificar.isEmpty()) {
            std::optional<Reserva> r = leer_pantalla();
            if (!r) return;
            // leer_pantalla leaves the id out, so the rental to change has to be named here before
            // the save.
            r->id = numero_id(g_reservas.id_alquiler_modificar);
            const ResultadoReserva res = guardar_aparte([&] { return cambiar_alquiler(*r); });
            if (!res.ok()) return avisar(res.rechazo, true, true);
            mensaje(QStringLiteral("El alquiler ha sido modificado correctamente."), Botones::Aceptar,
                    Icono::Informacion);
        } else if (!g_reservas.id_reserva_modificar.isEmpty()) {
            const std::optional<Reserva> r = leer_pantalla();
            if (!r) return;
            // The reservation's id travels apart from the booking data, because the data describes
            // the rental to be created.
            const qint64 reserva = numero_id(g_reservas.id_reserva_modificar);
            // Refused before the question, so that nothing is asked in vain.
            if (const Rechazo c = comprobar_conversion(reserva, *r); c != Rechazo::Ninguno)
                return avisar(c, true, true);
            // The answer decides only whether the reservation is removed; after a "No" the
            // conversion still goes ahead and the reservation stays.
            const bool eliminar = mensaje(QStringLiteral("¿Desea eliminar la reserva?"), Botones::SiNo)
                                  == Respuesta::Si;
            const ResultadoReserva res = guardar_aparte([&] { return convertir_reserva(reserva, *r, eliminar); });
            // Checked again although comprobar_conversion passed, as the save can still refuse,
            // for instance if the data changed while the question was open.
            if (!res.ok()) return avisar(res.rechazo, true, true);
            // A reservation deleted meanwhile on another workstation is passed over in silence.
            mensaje(res.reserva_eliminada
                        ? QStringLiteral("La vivienda ha sido alquilada.\nLa reserva ha sido eliminada correctamente.")
                        : QStringLiteral("La vivienda ha sido alquilada."),
                    Botones::Aceptar, Icono::Informacion);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Alquilar::Command_Reservar2_Click()
{
    try {
        // Only a reservation can be saved with this button. While a rental is being edited its id
        // is empty, and the user is told that the reservation was not found.
        if (!g_reservas.id_reserva_modificar.isEmpty()) {
            std::optional<Reserva> r = leer_pantalla();
            if (!r) return;
            r->id = numero_id(g_reservas.id_reserva_modificar);
            const ResultadoReserva res = guardar_aparte([&] { return cambiar_reserva(*r); });
            if (!res.ok()) return avisar(res.rechazo, false, true);
            mensaje(QStringLiteral("La reserva ha sido modificada."), Botones::Aceptar, Icono::Informacion);
            return;
        }
        avisar(Rechazo::NoEncontrada, false, true);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Alquilar::Command_Eliminar_Click()
{
    QString pregunta;
    // The question names the kind of booking being edited; if neither id is set it stays empty and
    // the handler ends without asking.
    if (!g_reservas.id_alquiler_modificar.isEmpty())
        pregunta = QStringLiteral("¿Está seguro que desea eliminar el alquiler? No podrá recuperarlo");
    else if (!g_reservas.id_reserva_modificar.isEmpty())
        pregunta = QStringLiteral("¿Está seguro que desea eliminar la reserva? No podrá recuperarla");
    if (pregunta.isEmpty() || mensaje(pregunta, Botones::SiNo) != Respuesta::Si) return;
    // Gives false when there was no row to delete, in which case no success message appears, but
    // the screen is emptied all the same.
    const auto eliminar = [](TablaReserva t, const QString& id) {
        const qint64 n = numero_id(id);
        return guardar_aparte([t, n] { return eliminar_reserva_bd(t, n); });
    };
    try {
        // mostrar_reserva leaves one of the two ids filled, so for a booking it opened only one of
        // these two deletions takes place.
        if (!g_reservas.id_reserva_modificar.isEmpty()
            && eliminar(TablaReserva::Reserva, g_reservas.id_reserva_modificar))
            mensaje(QStringLiteral("La reserva ha sido eliminada correctamente."), Botones::Aceptar,
                    Icono::Informacion);
        if (!g_reservas.id_alquiler_modificar.isEmpty()
            && eliminar(TablaReserva::Alquiler, g_reservas.id_alquiler_modificar))
            mensaje(QStringLiteral("El alquiler ha sido eliminado correctamente."), Botones::Aceptar,
                    Icono::Informacion);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        // After a database error the ids and the boxes are kept, so the deletion can be tried
        // again.
        return;
    }
    // Everything that pointed to the deleted booking is forgotten. A later click on the edit
    // buttons cannot address the removed row, and a later save does not carry over its client.
    g_reservas.id_alquiler_modificar.clear();
    g_reservas.id_reserva_modificar.clear();
    reserva_abierta_ = 0;
    cliente_ = 0;
    vaciar();
}

// The booking card opened and a booking deleted, for the other screens.

namespace {

// Reads the booking; a failure counts as no booking.
std::optional<DetalleReserva> buscar(TablaReserva t, qint64 id, bool por_casa)
{
    try {
        // With por_casa the id is that of a property and its rental is looked up, so the table
        // argument plays no part.
        return leer_aparte([&] { return por_casa ? alquiler_de_casa(id) : leer_reserva(t, id); });
    } catch (const ErrorBD&) {
        return std::nullopt;
    }
}

// Reads the booking before touching the screen, so a missing one leaves any open form as it was. A
// failed read shows the same not-found text, since buscar does not tell the two apart.
void abrir_en_edicion(TablaReserva t, qint64 id, bool por_casa, const QString& no_encontrada)
{
    const std::optional<DetalleReserva> d = buscar(t, id, por_casa);
    if (!d) {
        mensaje(no_encontrada, Botones::Aceptar, Icono::Critico);
        return;
    }
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    // The boxes are filled before the screen is shown below. mostrar_reserva loads the screen
    // itself if needed.
    f.mostrar_reserva(t, *d, por_casa ? Ficha_Alquilar::Origen::PorCasa : Ficha_Alquilar::Origen::PorId);
    mostrar_y_descargar(f);
}

// `id` none: the caller had no id at all.
bool eliminar_de_tabla(TablaReserva t, std::optional<qint64> id)
{
    // Having no id is reported apart from an id that matches nothing, because in the first case
    // the user has to select the record again.
    if (!id) {
        mensaje(QStringLiteral("No se ha podido encontrar el identificador. Vuelva a seleccionar el registro"),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    const bool reserva = t == TablaReserva::Reserva;
    try {
        // The deletion reports whether a row was there; false means the booking had already gone,
        // which is told to the user as a failure.
        if (!guardar_aparte([t, n = *id] { return eliminar_reserva_bd(t, n); })) {
            mensaje(reserva ? QStringLiteral("La Reserva no existe, es posible que haya sido eliminada anteriormente")
                            : QStringLiteral("El Alquiler no existe, es posible que haya sido eliminado anteriormente"),
                    Botones::Aceptar, Icono::Critico);
            return false;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    mensaje(reserva ? QStringLiteral("La Reserva ha sido elimianda correctamente.")
                    : QStringLiteral("El Alquiler ha sido elimiando correctamente."),
            Botones::Aceptar, Icono::Informacion);
    // True is returned only when a booking was really deleted; a missing id, a missing row and a
    // database error all give false, each after its own message.
    return true;
}

// A text id: empty is no id; any other text is read as one (a bad one finds nothing).
std::optional<qint64> id_de_texto(const QString& id)
{
    if (id.isEmpty()) return std::nullopt;
    return numero_id(id);
}

} // namespace

// The dates are taken over only when both are valid; otherwise the screen opens as usual. The
// parent argument is not used.
void abrir_alquilar(QWidget*, const QDate& desde, const QDate& hasta)
{
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    if (desde.isValid() && hasta.isValid()) f.preseleccionar_fechas(desde, hasta);
    mostrar_y_descargar(f);
}

void modificar_alquiler(qint64 id)
{
    abrir_en_edicion(TablaReserva::Alquiler, id, false, QStringLiteral("La Vivienda no está Alquilada"));
}

void modificar_reserva(qint64 id)
{
    abrir_en_edicion(TablaReserva::Reserva, id, false,
                     QStringLiteral("La Vivienda no está reservada, vuelva a seleccionar el registro."));
}

// Takes the id of the property, not of the rental. The screen it opens has no delete button and no
// link to the property card.
void modificar_alquiler_casa(qint64 id_casa)
{
    abrir_en_edicion(TablaReserva::Alquiler, id_casa, true, QStringLiteral("La Vivienda no esta Alquilada"));
}

// The text versions convert the id and go through the numeric ones, so a text that names no
// booking ends in the same not-found message.
void modificar_alquiler(const QString& id) { modificar_alquiler(numero_id(id)); }
void modificar_reserva(const QString& id) { modificar_reserva(numero_id(id)); }
void modificar_alquiler_casa(const QString& id_casa) { modificar_alquiler_casa(numero_id(id_casa)); }

// Zero or a negative number counts as having no id and brings the "select the record again"
// message, without a visit to the database.
bool eliminar_reserva(qint64 id)
{
    return eliminar_de_tabla(TablaReserva::Reserva, id > 0 ? std::optional(id) : std::nullopt);
}
bool eliminar_alquiler(qint64 id)
{
    return eliminar_de_tabla(TablaReserva::Alquiler, id > 0 ? std::optional(id) : std::nullopt);
}
// Unlike the numeric version, only an empty text counts as no id here; another text is looked up
// and, if it matches nothing, is reported as already deleted.
bool eliminar_reserva(const QString& id) { return eliminar_de_tabla(TablaReserva::Reserva, id_de_texto(id)); }
bool eliminar_alquiler(const QString& id) { return eliminar_de_tabla(TablaReserva::Alquiler, id_de_texto(id)); }

} // namespace velmora
