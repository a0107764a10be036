/*
 * Builds and runs the form where a client's payment for a property is entered, saved, changed,
 * deleted and printed as a receipt or invoice. A new payment starts from a property in the combo,
 * whose current rental supplies client and rent; a stored one enters through mostrar_recibo. Both
 * paths fill the same boxes and set id_casa_, id_cliente_ and porcentaje_impuesto_, which saving
 * and recomputing rely on. The g_casas, g_clientes and g_recibos globals carry choices between
 * this form and other screens, and activar takes them over. Database work goes through leer_aparte
 * or guardar_aparte in most places, with widget values gathered beforehand.
 */
#include "client_receipts/ficha_pago.h"

#include "bookings/reservas_servicios.h"
#include "client_receipts/crear_recibo.h"
#include "clients/clientes_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/registro_pantallas.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_recibos.h"
#include "properties/casas_servicios.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace velmora {

namespace {

// The amount boxes that take "0" when left empty.
constexpr int CON_CERO[] = {3, 4, 5, 6, 7, 10};

// Ids travel between screens as text, so anything that is not a positive whole number becomes 0,
// which the callers treat as "no record". For example " 12 " gives 12, while an empty text, "abc"
// and "-3" give 0.
qint64 id_de(const QString& texto)
{
    bool ok = false;
    const qint64 id = texto.trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// An empty or unreadable box counts as 0 here, so the retention percentage does not need a check
// of its own.
double numero_de(const CajaTexto* t) { return leer_numero(t->text()).value_or(0); }

// Makes a result for a refusal decided on this form before any save is tried, so that informar
// shows the same message as for a refusal that comes back from saving.
GuardadoRecibo rechazo(ResultadoRecibo r)
{
    GuardadoRecibo s;
    s.resultado = r;
    return s;
}

} // namespace

// Creates the controls first and connects them last, so the initial setChecked calls run no
// handler of this form. From cargar on, the handlers do react to changes made by code.
Ficha_Pago::Ficha_Pago(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Pago"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 10650, 8400);
    c->setObjectName(QStringLiteral("Contenido_Pagos(0)"));

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Pagos de Clientes"), 120, 75,
                                  10410, 330);
    Label_Titulo->setFont(letra(QStringLiteral("Segoe UI"), 11.25, true));
    crear_etiqueta(c, QStringLiteral("Label_Seleccione"),
                   QStringLiteral("Seleccione en la lista la dirección del inmueble para asignarle un pago:"), 120, 480,
                   8400, 255)
        ->setFont(letra(QStringLiteral("Verdana"), 8.25));
    Combo_Pagos = crear_control<Desplegable>(c, QStringLiteral("Combo_Pagos"), 120, 810, 5700, 330);
    Combo_Pagos->setFont(letra(QStringLiteral("Verdana"), 8.25));
    Picture_Buscar = crear_boton_icono(c, QStringLiteral("Picture_Buscar"), QStyle::SP_FileDialogContentsView, 5910,
                                       765, QStringLiteral("Buscar Vivienda"));
    Picture_Buscar_Clientes = crear_boton_icono(c, QStringLiteral("Picture_Buscar_Clientes"),
                                                QStyle::SP_FileDialogInfoView, 6420, 765,
                                                QStringLiteral("Buscar Cliente"));
    Command_Pago = crear_boton(c, QStringLiteral("Command_Pago"), QStringLiteral("Aceptar"), 7020, 810, 1300, 345);

    Frame_Añadir_Pago = crear_control<QGroupBox>(c, QStringLiteral("Frame_Añadir_Pago"), 120, 1320, 10410, 6960);
    Frame_Añadir_Pago->setTitle(QStringLiteral("Añadir Pago para el Cliente:"));
    QGroupBox* f = Frame_Añadir_Pago;

    // Hidden box that holds the owner of the property; it is filled by both ways of loading a
    // payment.
    Text_Pagos[0] = crear_caja(f, QStringLiteral("Text_Pagos(0)"), 2250, 0, 100);
    Text_Pagos[0]->setReadOnly(true);
    Text_Pagos[0]->hide();
    crear_rotulo(f, QStringLiteral("Label_Cliente"), QStringLiteral("Cliente:"), 2175, 390);
    // The name is for display and cannot be typed over. What gets saved as the client is
    // id_cliente_, so code that changes this text must change the id with it.
    Text_Pagos[1] = crear_caja(f, QStringLiteral("Text_Pagos(1)"), 2250, 375, 3600);
    Text_Pagos[1]->setReadOnly(true);
    Text_Pagos[1]->setEnabled(false);
    crear_rotulo(f, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 2175, 795);
    Combo_Meses = crear_control<Desplegable>(f, QStringLiteral("Combo_Meses"), 2250, 780, 1800, 330);
    Combo_Meses->setEditable(true);
    crear_rotulo(f, QStringLiteral("Label_Año"), QStringLiteral("Año:"), 4875, 795, 700);
    Text_Pagos[8] = crear_caja(f, QStringLiteral("Text_Pagos(8)"), 4950, 780, 900);

    // The second free amount is box 10, because 8 is the year and 9 the concept. The captions with
    // a fixed label take the numbers 2, 3, 4, 6 and 7, so k = 3 gives "Label_Pagos(6)"; the
    // captions for the other amounts are the editable Text_OtrosPagos and Text_OtrosPagos2.
    OpcionesFormularioPago o;
    o.otros2 = 10;
    o.rotulo_otros = QStringLiteral("Text_OtrosPagos");
    o.rotulo_otros2 = QStringLiteral("Text_OtrosPagos2");
    for (size_t k = 0; k < o.rotulos.size(); ++k)
        o.rotulos[k] = QStringLiteral("Label_Pagos(%1)").arg(std::array{2, 3, 4, 6, 7}[k]);
    // Must come before the key, filter and tab-order code below: this constructor itself makes
    // only boxes 0, 1 and 8, while that code also uses 2 to 7 and 10.
    formulario_ = std::make_unique<FormularioPago>(this, f, Text_Pagos, o);
    Text_OtrosPagos = formulario_->rotulo_otros();
    Text_OtrosPagos2 = formulario_->rotulo_otros2();
    crear_etiqueta(f, QStringLiteral("Label_Concepto"), QStringLiteral("Concepto Pagos Adicionales:"), 150, 3780, 4000,
                   285)
        ->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    // The concept needs several lines, so it is a separate member and not an element of
    // Text_Pagos. Loops over the boxes have to leave out index 9.
    Text_Pagos_9 = crear_control<CajaVariasLineas>(f, QStringLiteral("Text_Pagos(9)"), 150, 4095, 4800, 1500);
    Text_Pagos_9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Check_Recibo = crear_casilla(f, QStringLiteral("Check_Recibo"), QStringLiteral("Recibo"), 6150, 375, 1100, 285);
    Check_Recibo->setChecked(true);
    Check_Factura = crear_casilla(f, QStringLiteral("Check_Factura"), QStringLiteral("Emitir Factura"), 7350, 375, 1800,
                                  285);
    crear_etiqueta(f, QStringLiteral("Label_Factura"), QStringLiteral("Serie    Nº Factura"), 6150, 705, 3000, 255);
    Text_Serie = crear_caja(f, QStringLiteral("Text_Serie"), 6150, 975, 1000);
    Text_Factura = crear_caja(f, QStringLiteral("Text_Factura"), 7250, 975, 1500);
    Command_Calcular = crear_boton(f, QStringLiteral("Command_Calcular"), QStringLiteral("C"), 8850, 975, 450, 315);

    Frame_Totales = crear_control<QGroupBox>(f, QStringLiteral("Frame_Totales"), 6150, 1425, 4100, 1800);
    crear_rotulo(Frame_Totales, QStringLiteral("Label_Importe"), QStringLiteral("Importe:"), 1950, 255);
    Text_Importe_Total = crear_caja(Frame_Totales, QStringLiteral("Text_Importe_Total"), 2025, 240, 1500);
    Check_IVA = crear_casilla(Frame_Totales, QStringLiteral("Check_IVA"), QStringLiteral("% IVA"), 150, 615, 1650, 285);
    Check_IVA->setLayoutDirection(Qt::RightToLeft);
    Check_IVA->setChecked(true);
    Text_IVA = crear_caja(Frame_Totales, QStringLiteral("Text_IVA"), 2025, 600, 1500);
    crear_rotulo(Frame_Totales, QStringLiteral("Label_Retencion"), QStringLiteral("% Rtnc:"), 1230, 975, 1000);
    Text_Retencion = crear_caja(Frame_Totales, QStringLiteral("Text_Retencion"), 1305, 960, 600);
    Text_Retencion->setText(QStringLiteral("0"));
    Text_Total_Retencion = crear_caja(Frame_Totales, QStringLiteral("Text_Total_Retencion"), 2025, 960, 1500);
    crear_rotulo(Frame_Totales, QStringLiteral("Label_Total"), QStringLiteral("Total:"), 1950, 1335);
    Text_Total_Total = crear_caja(Frame_Totales, QStringLiteral("Text_Total_Total"), 2025, 1320, 1500);
    for (CajaTexto* t : {Text_Importe_Total, Text_IVA, Text_Total_Retencion, Text_Total_Total, Text_Retencion})
        t->setAlignment(Qt::AlignRight);
    Picture_Calcular_Importes = crear_boton_icono(Frame_Totales, QStringLiteral("Picture_Calcular_Importes"),
                                                  QStyle::SP_BrowserReload, 3600, 1275,
                                                  QStringLiteral("Calcular Importes"));

    Picture_Cobro = crear_control<QWidget>(f, QStringLiteral("Picture_Cobro"), 6150, 3330, 4100, 360);
    crear_rotulo(Picture_Cobro, QStringLiteral("Label_Estado"), QStringLiteral("Estado:"), 1200, 30, 1100);
    Estado_Cobro = crear_casilla(Picture_Cobro, QStringLiteral("Estado_Cobro"), QStringLiteral("Cobrado"), 1305, 30,
                                 1800, 285);

    Frame_Plantilla = crear_control<QGroupBox>(f, QStringLiteral("Frame_Plantilla"), 6150, 3795, 4100, 900);
    Frame_Plantilla->setTitle(QStringLiteral("Seleccione la Plantilla..."));
    Combo_Plantilla = crear_control<Desplegable>(Frame_Plantilla, QStringLiteral("Combo_Plantilla"), 120, 375, 2580,
                                                 330);
    Combo_Plantilla->setEditable(true);
    Command_Plantilla = crear_boton(Frame_Plantilla, QStringLiteral("Command_Plantilla"),
                                    QStringLiteral("Crear Plantilla"), 2760, 360, 1290, 360);

    Mostrar_Pagos = crear_casilla(f, QStringLiteral("Mostrar_Pagos"), QStringLiteral("No imprimir Honorarios y Fianza"),
                                  6150, 4800, 4000, 285);
    Mostrar_Pagos->hide();
    Picture_Ficha[0] = crear_boton_icono(f, QStringLiteral("Picture_Ficha(0)"), QStyle::SP_DirHomeIcon, 9300, 240,
                                         QStringLiteral("Ficha de la Vivienda"));
    Picture_Ficha[1] = crear_boton_icono(f, QStringLiteral("Picture_Ficha(1)"), QStyle::SP_FileDialogDetailedView, 9810,
                                         240, QStringLiteral("Ficha del Cliente"));

    const QFont botones = letra(QStringLiteral("Verdana"), 8.25, true);
    Command_Recibo = crear_boton(f, QStringLiteral("Command_Recibo"), QStringLiteral("Imprimir Recibo"), 1500, 5880,
                                 2100, 450);
    // Modify and Save take almost the same place (3900 and 3915), so modo_guardado and modo_nuevo
    // show one of them and hide the other.
    Command_Modificar_Pagos = crear_boton(f, QStringLiteral("Command_Modificar_Pagos"),
                                          QStringLiteral("Modificar Pago"), 3900, 5880, 2100, 450);
    Command_Pagos = crear_boton(f, QStringLiteral("Command_Pagos"), QStringLiteral("Guardar Pago"), 3915, 5880, 2100,
                                450);
    Command_Eliminar = crear_boton(f, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar "), 6300, 5880, 2100,
                                   450);
    for (QPushButton* b : {Command_Recibo, Command_Modificar_Pagos, Command_Pagos, Command_Eliminar, Command_Pago})
        b->setFont(botones);
    ProgressBar1 = crear_control<QProgressBar>(f, QStringLiteral("ProgressBar1"), 1500, 6480, 6900, 300);
    ProgressBar1->hide();

    // Enter in these boxes is handled here (recompute, tax shortcut), not by the common step.
    for (int i : {2, 3, 4, 5, 6, 7, 8, 10}) enter_propio(Text_Pagos[i]);
    enter_propio(Text_Retencion);
    for (CajaTexto* t : {Text_Serie, Text_Factura}) t->installEventFilter(this);
    // These boxes are watched for loss of focus, where eventFilter turns an empty one into "0".
    // The rent, box 2, is not in the list, so it can stay empty and be caught when saving.
    for (int i : CON_CERO) Text_Pagos[i]->installEventFilter(this);

    setTabOrder(Combo_Meses, Text_Pagos[8]);
    formulario_->orden_tabulacion(Text_Pagos[8], Text_Pagos_9);

    connect(Command_Pago, &QPushButton::clicked, this, &Ficha_Pago::Command_Pago_Click);
    al_escoger(Combo_Pagos, this, [this](int) { g_casas.direccion_casa_combo = Combo_Pagos->currentText(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, &Ficha_Pago::Picture_Buscar_Click);
    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this, &Ficha_Pago::Picture_Buscar_Clientes_Click);
    // The receipt and invoice boxes use toggled, which also fires when code changes them. Each
    // handler relies on this to untick the other box and have its side of the work done.
    connect(Check_Recibo, &QCheckBox::toggled, this, &Ficha_Pago::Check_Recibo_Click);
    connect(Check_Factura, &QCheckBox::toggled, this, &Ficha_Pago::Check_Factura_Click);
    connect(Command_Calcular, &QPushButton::clicked, this, &Ficha_Pago::Command_Calcular_Click);
    // The tax box uses clicked, not toggled, so only the user's click recomputes. With toggled,
    // the setChecked in mostrar_recibo would start a recomputation in the middle of loading a
    // stored receipt.
    connect(Check_IVA, &QCheckBox::clicked, this, &Ficha_Pago::calcular_totales_pago);
    connect(Picture_Calcular_Importes, &QToolButton::clicked, this, &Ficha_Pago::calcular_totales_pago);
    connect(Command_Pagos, &QPushButton::clicked, this, &Ficha_Pago::Command_Pagos_Click);
    connect(Command_Modificar_Pagos, &QPushButton::clicked, this, &Ficha_Pago::Command_Modificar_Pagos_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Pago::Command_Eliminar_Click);
    connect(Command_Recibo, &QPushButton::clicked, this, &Ficha_Pago::Command_Recibo_Click);
    connect(Command_Plantilla, &QPushButton::clicked, this, &Ficha_Pago::Command_Plantilla_Click);
    connect(Picture_Ficha[0], &QToolButton::clicked, this, [this] { Picture_Ficha_Click(0); });
    connect(Picture_Ficha[1], &QToolButton::clicked, this, [this] { Picture_Ficha_Click(1); });
}

// --- load and activate ------------------------------------------------------------------------

void Ficha_Pago::cargar()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_Añadir_Pago, Frame_Totales, Frame_Plantilla, Mostrar_Pagos, Estado_Cobro,
                                         Picture_Cobro, Check_Recibo, Check_Factura, Check_IVA, Command_Modificar_Pagos,
                                         Command_Pagos, Command_Pago, Command_Recibo})
        colorear_fondo(w, g_paleta.color_fondo);
    colorear_fondo(Command_Eliminar, g_paleta.color_borrar);
    colorear_fondo(Command_Plantilla, g_paleta.color_cabecera);
    colorear_fondo(Command_Calcular, g_paleta.color_fila_impar);
    pintar_control(Estado_Cobro, g_paleta.color_cabecera, QPalette::WindowText);
    // With no tax name in the settings, the "% IVA" caption given in the constructor stays.
    if (!g_ajustes.texto_impuesto.isEmpty()) poner_rotulo(Check_IVA, g_ajustes.texto_impuesto);

    // There is nothing to save, change or print until a property or a stored receipt is loaded;
    // modo_nuevo and modo_guardado bring back the buttons that apply.
    Command_Recibo->hide();
    Command_Modificar_Pagos->hide();
    Command_Pagos->hide();
    Command_Eliminar->hide();
    // The templates screen is greyed until its subsystem offers it.
    Command_Plantilla->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Plantillas")));

    Frame_Añadir_Pago->setTitle(QStringLiteral("Añadir un Pago"));
    Frame_Añadir_Pago->hide();
    cargar_lista_casas();
    rellenar_combo_plantillas();
    // When plain receipts are switched off in the settings the form starts as an invoice. The
    // change fires Check_Factura_Click, which unticks the receipt box and fills in the next number
    // and the series.
    if (!g_ajustes.emitir_recibos) Check_Factura->setChecked(true);
}

void Ficha_Pago::cargar_lista_casas()
{
    Combo_Pagos->setEnabled(true);
    try {
        rellenar_combo_casas(Combo_Pagos);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // No property is chosen beforehand, even after a failed read, so Command_Pago_Click asks for
    // one instead of loading the first in the list.
    Combo_Pagos->setCurrentIndex(-1);
}

// Leaves the month blank. Callers must set the month after this call, since the refill discards
// what was there.
void Ficha_Pago::rellenar_combo_meses()
{
    Combo_Meses->clear();
    Combo_Meses->addItems(nombres_meses());
    poner_texto_lista(Combo_Meses, {});
}

void Ficha_Pago::rellenar_combo_plantillas()
{
    // The templates' folder and plantillas.ini are read beside the windows.
    const auto [plantillas, elegida] =
        leer_aparte([] { return std::pair(plantillas_word(), plantilla_predeterminada_clientes()); });
    // The combo is rebuilt from nothing, with the built-in default template after the ones found
    // in the folder. The configured choice goes in as edit text, so it shows even if the list does
    // not contain it. A refill therefore replaces a template the user had picked.
    Combo_Plantilla->clear();
    Combo_Plantilla->addItems(plantillas);
    Combo_Plantilla->addItem(plantilla_predeterminada());
    Combo_Plantilla->setEditText(elegida);
}

// Each hand-over is taken once, when it is new: coming back from a picker or a card
// never reloads the property over what the user typed.
void Ficha_Pago::activar()
{
    const QString casa = g_casas.direccion_casa_preseleccionada;
    if (!casa.isEmpty() && clave_casa_preseleccionada() != casa_vista_) {
        // Noted as seen before loading, because Command_Pago_Click can open a message or the
        // client search. If activar runs again meanwhile, it finds the same key and does not load
        // the property a second time.
        casa_vista_ = clave_casa_preseleccionada();
        const qint64 id = casa_preseleccionada();
        const int i = id > 0 ? Combo_Pagos->findData(id) : -1;
        if (i >= 0) Combo_Pagos->setCurrentIndex(i);
        Command_Pago_Click();
        // Here -1 means "yes": the caller also handed over a month and year. They go in after
        // Command_Pago_Click, which has just put today's month and year there. isVisibleTo asks
        // whether the frame is shown within the form, which holds even while the form itself is
        // not yet on screen.
        if (g_recibos.preseleccionar_mes_pago == -1 && Frame_Añadir_Pago->isVisibleTo(this)) {
            poner_texto_lista(Combo_Meses, g_recibos.mes_detalles);
            Text_Pagos[8]->setText(g_recibos.anio_detalles);
        }
        // Consumed: a later activation never loads the property again over what was typed.
        preseleccionar_casa(0, QString());
        // With the hand-over consumed, the mark is emptied too, so that handing over the same
        // property again later counts as new.
        casa_vista_.clear();
    }
    // Id and name are joined into one key, such as "7|X", so a change in either one makes the
    // hand-over a new one. A name equal to MARCA_CLIENTE_NUEVO is not a client to assign and is
    // passed over.
    const QString cliente = g_clientes.id_cliente_preseleccionado + QLatin1Char('|')
                            + g_clientes.nombre_cliente_preseleccionado;
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty() && cliente != cliente_visto_
        && g_clientes.nombre_cliente_preseleccionado != MARCA_CLIENTE_NUEVO) {
        Text_Pagos[1]->setText(g_clientes.nombre_cliente_preseleccionado);
        g_clientes.id_cliente_actual = g_clientes.id_cliente_preseleccionado;
        // A hand-over without a usable id leaves 0 here, and Command_Pagos_Click then refuses to
        // save although a name is shown.
        id_cliente_ = id_de(g_clientes.id_cliente_preseleccionado);
        // Emptied once taken, so the same client is not put back over a later choice.
        // cliente_visto_ is cleared for the opposite reason: choosing this client again must work.
        g_clientes.id_cliente_preseleccionado.clear();
        g_clientes.nombre_cliente_preseleccionado.clear();
        g_clientes.telefono_cliente_preseleccionado.clear();
        cliente_visto_.clear();
    }
}

// Marks the pending hand-overs as already seen without using them. mostrar_recibo calls it first,
// so that activar does not load a waiting property or client over the stored receipt being shown.
void Ficha_Pago::presets_vistos()
{
    casa_vista_ = clave_casa_preseleccionada();
    cliente_visto_ = g_clientes.id_cliente_preseleccionado + QLatin1Char('|')
                     + g_clientes.nombre_cliente_preseleccionado;
}

// --- property and client ---------------------------------------------------------------------

void Ficha_Pago::Command_Pago_Click()
{
    const int i = Combo_Pagos->currentIndex();
    if (i < 0) {
        mensaje(QStringLiteral("Debe seleccionar una vivienda de la lista desplegable"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The order matters: loading clears the form and refills the months, so the current month can
    // only be set afterwards. The entry's item data is the property's id, not its position in the
    // list.
    cargar_datos_vivienda_pago(Combo_Pagos->itemData(i).toLongLong());
    poner_texto_lista(Combo_Meses, mes_actual());
    g_casas.direccion_casa_combo = Combo_Pagos->currentText();
    modo_nuevo();
}

// Starts a new payment from a property: clears the form, reads property, rental and client in one
// go, then fills the boxes. Rate and retention must be in place before calcular_totales_pago uses
// them at the end.
void Ficha_Pago::cargar_datos_vivienda_pago(qint64 id_casa)
{
    limpiar_ficha_pago();
    rellenar_combo_meses();
    Text_Pagos[8]->setText(QString::number(QDate::currentDate().year()));

    // The property, its current rental and its client are read beside the windows.
    struct Lectura {
        // Carries the outcome of the separate read back to the form. The client's error has its
        // own field, so failing to read the client does not throw away the property and the rental
        // already found.
        std::optional<CasaRecibo> casa;
        std::optional<AlquilerCasa> alquiler;
        std::optional<DatosCliente> cliente;
        std::optional<ErrorBD> error_cliente;
    };
    Lectura l;
    try {
        l = leer_aparte([id_casa] {
            Lectura r;
            r.casa = leer_casa_recibo(id_casa);
            if (r.casa) r.alquiler = alquiler_actual_casa(r.casa->id);
            // Without a rental there is no client to look up. This also covers a missing property,
            // since the rental is then never read.
            if (!r.alquiler) return r;
            try {
                r.cliente = leer_datos_cliente(r.alquiler->id_cliente);
            } catch (const ErrorBD& e) {
                r.error_cliente = e;
            }
            return r;
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    const std::optional<CasaRecibo>& casa = l.casa;
    const std::optional<AlquilerCasa>& alquiler = l.alquiler;
    if (!casa) {
        mensaje(QStringLiteral("Seleccione una vivienda en la lista desplegable"), Botones::Aceptar,
                Icono::Exclamacion);
        return;
    }
    id_casa_ = casa->id;
    g_casas.id_casa_combo = QString::number(id_casa_);
    // limpiar_ficha_pago has already put "0" in the box, so a property without retention needs
    // nothing more.
    if (casa->retencion > 0) Text_Retencion->setText(formato_numero(casa->retencion));
    // Kept for every recomputation until another property or receipt is loaded. With a rate of 0,
    // calcular_totales_pago leaves the tax box untouched.
    porcentaje_impuesto_ = casa->impuesto;
    Text_Pagos[0]->setText(casa->propietario);
    Frame_Añadir_Pago->show();

    if (!alquiler) {
        // The previous property's client never carries over to this one.
        id_cliente_ = 0;
        g_clientes.id_cliente_actual.clear();
        mensaje(QStringLiteral(
                    "La vivienda no está alquilada actualmente. Deberá seleccionar el cliente de forma manual"),
                Botones::Aceptar, Icono::Informacion);
        // The chosen client comes back through g_clientes and is taken by activar. The rent stays
        // empty on this path, and saving is refused until the user types it.
        abrir_buscar_clientes(this);
    } else {
        id_cliente_ = alquiler->id_cliente;
        g_clientes.id_cliente_actual = QString::number(id_cliente_);
        const std::optional<DatosCliente>& cliente = l.cliente;
        // An unreadable client reads as a missing one.
        if (l.error_cliente) registrar_fallo(*l.error_cliente);
        Text_Pagos[1]->setText(cliente ? cliente->nombre_completo() : QStringLiteral("No Encontrado"));
        // The rent agreed in the rental wins over the property's list price. With a rental of 0
        // and a price of 650, the box shows 650; with a rental of 600, it shows 600.
        Text_Pagos[2]->setText(formato_importe(alquiler->importe > 0 ? alquiler->importe : casa->precio_inquilino));
        calcular_totales_pago();
    }
    Text_Pagos[3]->setFocus();
}

// Clears what is on screen, the year included, but not the month, id_casa_ or id_cliente_; those
// remain as they were until the caller sets them.
void Ficha_Pago::limpiar_ficha_pago()
{
    // On an invoice form this fetches a new number and the series, so a cleared form does not keep
    // the number of the payment before it. On a receipt form it does nothing.
    Command_Calcular_Click();
    // Index 9 is skipped because the concept box is Text_Pagos_9, cleared just below. The amounts
    // are left blank here; the "0" appears when the user leaves the box.
    for (int i = 1; i <= 10; ++i)
        if (i != 9) Text_Pagos[i]->clear();
    Text_Pagos_9->clear();
    formulario_->restablecer_rotulos();
    for (CajaTexto* t : {Text_Importe_Total, Text_Total_Retencion, Text_IVA, Text_Total_Total}) t->clear();
    Text_Retencion->setText(QStringLiteral("0"));
    Estado_Cobro->setChecked(false);
}

void Ficha_Pago::modo_nuevo()
{
    Command_Pagos->show();
    Command_Modificar_Pagos->hide();
    Command_Recibo->hide();
    Command_Eliminar->hide();
}

void Ficha_Pago::modo_guardado()
{
    Command_Pagos->hide();
    Command_Modificar_Pagos->show();
    Command_Eliminar->show();
    Command_Recibo->show();
}

void Ficha_Pago::Picture_Buscar_Click() { abrir_ficha_buscar(this); }

void Ficha_Pago::Picture_Buscar_Clientes_Click() { abrir_buscar_clientes(this); }

void Ficha_Pago::Picture_Ficha_Click(int indice)
{
    if (indice == 0) {
        g_casas.id_casa_seleccionada = g_casas.id_casa_combo;
        ver_ficha_casa(g_casas.id_casa_combo);
    } else {
        g_clientes.id_cliente_seleccionado = g_clientes.id_cliente_actual;
        ver_ficha_cliente(g_clientes.id_cliente_actual);
    }
    // A card may leave a property or client for this form, so the hand-overs are looked at
    // straight away after the call.
    activar();
}

void Ficha_Pago::Command_Plantilla_Click()
{
    abrir_pantalla(QStringLiteral("Ficha_Plantillas"), this);
    // The templates may have changed, so the list is read again; this also puts the configured
    // default back in the combo.
    rellenar_combo_plantillas();
}

// --- amounts, tax and invoice number ------------------------------------------------------------

ImportesRecibo Ficha_Pago::importes() const
{
    const FormularioPago& f = *formulario_;
    // The values are given by position, so their order must match the fields of ImportesRecibo:
    // rent, three additional payments, commission (6), deposit (7) and other payments (10).
    // mostrar_recibo holds the reverse mapping. An amount too large throws ImporteGrande, which
    // the callers catch.
    return {f.importe(2), f.importe(3), f.importe(4), f.importe(5), f.importe(6), f.importe(7), f.importe(10)};
}

Impuestos Ficha_Pago::impuestos() const
{
    // The rate comes from the loaded property, not from the caption beside the check box, which is
    // just text. The check box decides whether it is charged, and the retention is whatever the
    // user has typed.
    return Impuestos{porcentaje_impuesto_, Check_IVA->isChecked(), numero_de(Text_Retencion)};
}

// Works out the totals again from the amount boxes and overwrites the four total boxes, so a
// figure typed there does not survive. An amount too large gives a warning and leaves the old
// totals standing.
void Ficha_Pago::calcular_totales_pago()
{
    const Impuestos i = impuestos();
    TotalesRecibo t;
    try {
        t = calcular_totales(importes(), i);
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
        return;
    }
    // A property without a rate leaves the tax box as it stands.
    if (porcentaje_impuesto_ > 0) Text_IVA->setText(i.cobrar_impuesto ? texto_centimos(t.iva) : QStringLiteral("0"));
    Text_Total_Retencion->setText(i.porcentaje_retencion > 0 ? texto_centimos(t.retencion) : QStringLiteral("0"));
    Text_Importe_Total->setText(texto_centimos(t.importe_total));
    Text_Total_Total->setText(texto_centimos(t.total));
}

// Ticking the receipt drops the invoice number and locks its boxes. Unticking it opens them but
// does not tick the invoice, so both can be off; Command_Calcular_Click then fills in nothing.
void Ficha_Pago::Check_Recibo_Click()
{
    if (Check_Recibo->isChecked()) {
        Check_Factura->setChecked(false);
        Text_Serie->clear();
        Text_Factura->clear();
        Text_Serie->setEnabled(false);
        Text_Factura->setEnabled(false);
    } else {
        Text_Serie->setEnabled(true);
        Text_Factura->setEnabled(true);
        Command_Calcular_Click();
    }
}

void Ficha_Pago::Check_Factura_Click()
{
    if (Check_Factura->isChecked()) {
        Text_Factura->setEnabled(true);
        // Unticking the receipt runs Check_Recibo_Click at once, which enables the series box and
        // already asks for a number. The call below asks again, which also covers the case where
        // the receipt was unticked before and no signal fires.
        Check_Recibo->setChecked(false);
        Command_Calcular_Click();
    } else {
        Text_Factura->setEnabled(false);
        Text_Factura->clear();
        Text_Serie->clear();
    }
}

// Offers the next number and the configured series, if an invoice is asked for. The number is not
// reserved: another workstation can save it first, which comes back as FacturaRepetida.
void Ficha_Pago::Command_Calcular_Click()
{
    if (!Check_Factura->isChecked()) return;
    Text_Factura->setText(siguiente_numero_factura());
    Text_Serie->setText(g_ajustes.serie_factura);
}

// --- keys and focus ------------------------------------------------------------------------------

void Ficha_Pago::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* w = focusWidget();
        if (w == Text_Retencion) {
            calcular_totales_pago();
            return;
        }
        // This caption has a tax shortcut, run before the focus moves on. The first caption has
        // none, so Enter there just goes to the next box.
        if (w == Text_OtrosPagos2) {
            formulario_->atajo_impuesto(this);
            focusNextChild();
            return;
        }
        if (w == Text_OtrosPagos) {
            focusNextChild();
            return;
        }
        for (int i : {2, 3, 4, 5, 6, 7, 8, 10})
            if (w == Text_Pagos[i]) {
                // Focus moves first on purpose: leaving an empty amount box lets eventFilter write
                // "0" in it, and the totals are then computed from what the user sees.
                focusNextChild();
                calcular_totales_pago();
                return;
            }
    }
    // Other keys, and Enter in other controls, follow the common handling of the base screen.
    Pantalla::keyPressEvent(e);
}

bool Ficha_Pago::eventFilter(QObject* objeto, QEvent* e)
{
    auto* t = qobject_cast<QLineEdit*>(objeto);
    // The shared amounts form gets each filtered event as well, for its own reaction to focus. The
    // event is not swallowed here but goes on to the base class.
    if (formulario_) formulario_->foco(objeto, e);
    if (t && e->type() == QEvent::FocusOut && t->text().isEmpty())
        for (int i : CON_CERO)
            if (t == Text_Pagos[i]) t->setText(QStringLiteral("0"));
    return Pantalla::eventFilter(objeto, e);
}

// A receipt may have changed: the receipts list refreshes when it comes back.
void Ficha_Pago::done(int resultado)
{
    // -1 again means "yes". done and closeEvent both set it, so either way out marks the list for
    // refreshing, and they do it before the base class closes the form.
    g_recibos.recargar_listado_pagos = -1;
    Pantalla::done(resultado);
}

void Ficha_Pago::closeEvent(QCloseEvent* e)
{
    g_recibos.recargar_listado_pagos = -1;
    Pantalla::closeEvent(e);
}

// --- save, modify, delete -----------------------------------------------------------------------------

qint64 Ficha_Pago::recibo_actual() const
{
    // A receipt opened for modification takes precedence over the last one saved. That is why
    // Command_Pagos_Click empties id_recibo_modificar after a save: otherwise modify, delete and
    // print would act on the earlier receipt. With neither set the result is 0.
    return id_de(g_recibos.id_recibo_modificar.isEmpty() ? g_recibos.id_recibo_cliente : g_recibos.id_recibo_modificar);
}

// Gathers the form into a receipt, or shows a message and returns nothing if the invoice number or
// an amount is not acceptable. The totals boxes are not read; saving works from the amounts and
// impuestos(). A database error while looking up the names goes on to the caller, which has its
// own catch.
std::optional<ReciboCliente> Ficha_Pago::leer_pantalla(qint64 id_casa, bool nuevo)
{
    ReciboCliente r;
    r.id_casa = id_casa;
    r.id_cliente = id_cliente_;
    // An invoice asked for needs its number: it is never stored as a plain receipt.
    // (A modification without a number keeps the stored one.)
    const QString numero = Text_Factura->text().trimmed();
    bool ok = false;
    r.n_factura = numero.toLongLong(&ok);
    if (!ok || r.n_factura <= 0) {
        // Needed for numbers such as "-5", which convert correctly but are no valid invoice
        // number. With the invoice box ticked, "-5" is refused; with it unticked, it simply
        // becomes 0. An empty box is refused for a new invoice but accepted in a modification.
        r.n_factura = 0;
        if (Check_Factura->isChecked() && (nuevo || !numero.isEmpty())) {
            mensaje(QStringLiteral("El número de factura debe ser un número entero mayor que 0."), Botones::Aceptar,
                    Icono::Critico);
            return std::nullopt;
        }
    }
    // The series means something only together with a number, so a plain receipt does not pick up
    // a series left in the box.
    if (r.n_factura > 0) r.serie = Text_Serie->text();
    r.mes = Combo_Meses->currentText();
    r.anio = Text_Pagos[8]->text();
    r.concepto = Text_Pagos_9->toPlainText();
    try {
        r.importes = importes();
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
        return std::nullopt;
    }
    r.text_otros = Text_OtrosPagos->text();
    r.text_otros1 = Text_OtrosPagos2->text();
    r.cobrado = Estado_Cobro->isChecked();
    r.plantilla = Combo_Plantilla->currentText();
    // The names written are the property's and the client's as they stand now.
    // They are read beside the windows.
    const qint64 id_cliente = r.id_cliente;
    // The ids are copied into the work, which touches no widget. A property or client that is not
    // found leaves its half empty, and the matching name in the receipt is then not set.
    const auto nombres = leer_aparte([id_casa, id_cliente] {
        std::pair<std::optional<QString>, std::optional<QString>> n;
        if (const auto casa = leer_casa_recibo(id_casa)) n.first = casa->direccion;
        if (id_cliente > 0)
            if (const auto cliente = leer_datos_cliente(id_cliente)) n.second = cliente->nombre_completo();
        return n;
    });
    if (nombres.first) r.direccion_casa = *nombres.first;
    if (nombres.second) r.nombre = *nombres.second;
    return r;
}

// Turns the outcome of a save into what the user sees, and returns true only when something was
// stored. The callers stop on false, leaving the form filled in so the user can correct it and try
// again.
bool Ficha_Pago::informar(const GuardadoRecibo& s)
{
    switch (s.resultado) {
    case ResultadoRecibo::Guardado:
        // Shows the totals as they were saved, in case the boxes were out of date or had been
        // typed over.
        Text_Importe_Total->setText(texto_centimos(s.totales.importe_total));
        Text_Total_Retencion->setText(texto_centimos(s.totales.retencion));
        // The tax box is written if the property has a rate or if tax was in fact stored;
        // otherwise it is left alone, as in calcular_totales_pago.
        if (porcentaje_impuesto_ > 0 || s.totales.iva != 0) Text_IVA->setText(texto_centimos(s.totales.iva));
        Text_Total_Total->setText(texto_centimos(s.totales.total));
        return true;
    case ResultadoRecibo::SinCliente:
        mensaje(QStringLiteral("Debe seleccionar el cliente del pago. No se ha guardado nada."), Botones::Aceptar,
                Icono::Critico);
        return false;
    case ResultadoRecibo::SinVivienda:
        mensaje(QStringLiteral("Debe seleccionar una vivienda de la lista desplegable"), Botones::Aceptar,
                Icono::Critico);
        return false;
    case ResultadoRecibo::FacturaRepetida: {
        const QString serie = Text_Serie->text().isEmpty() ? QString()
                                                           : QStringLiteral(" de la serie ") + Text_Serie->text();
        mensaje(QStringLiteral(
                    "La factura número %1%2 ya está guardada en otro recibo (puede que la haya guardado otro "
                    "puesto). No se ha guardado nada. El siguiente número libre es %3.")
                    .arg(Text_Factura->text().trimmed(), serie, QString::number(s.factura_libre)),
                Botones::Aceptar, Icono::Critico);
        // Put in after the message, which still has to quote the rejected number. Pressing save
        // again then tries the free one.
        Text_Factura->setText(QString::number(s.factura_libre));
        return false;
    }
    case ResultadoRecibo::NoExiste:
        mensaje(QStringLiteral("El recibo del cliente no se encuentra en la base de datos, click en añadir pago para "
                               "crearlo."),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    // Reached only with a value outside the listed cases; it counts as not saved.
    return false;
}

// Saves a new payment: checks the required boxes and the client, reads the form, warns about a
// payment already stored for that month, saves, and offers to print. Each refusal returns before
// the buttons change, so the form stays ready for another try.
void Ficha_Pago::Command_Pagos_Click()
{
    if (Combo_Meses->currentText().isEmpty() || Text_Pagos[8]->text().isEmpty() || Text_Pagos[2]->text().isEmpty()) {
        mensaje(QStringLiteral("Compruebe que los campos del Mes, Año y Importe Alquiler no estén vacios"),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    if (id_cliente_ <= 0) {
        informar(rechazo(ResultadoRecibo::SinCliente));
        return;
    }
    GuardadoRecibo s;
    try {
        const std::optional<ReciboCliente> r = leer_pantalla(id_casa_, true);
        if (!r) return;
        const qint64 casa = id_casa_;
        // A second payment for the same property, month and year is allowed, but only after the
        // user confirms it. Any answer other than yes leaves without saving.
        if (leer_aparte([casa, &r] { return existe_recibo_mes(casa, r->mes, r->anio); })
            && mensaje(QStringLiteral("El pago para el mes de  %1 del año %2 ya fue asignado, ¿Realmente desea guardar "
                                      "este pago?")
                           .arg(r->mes, r->anio),
                       Botones::SiNo)
                   != Respuesta::Si)
            return;
        // Tax settings, invoice choice and date are taken from the form first, so the work given
        // to guardar_aparte reads no widgets.
        const Impuestos i = impuestos();
        const bool factura = Check_Factura->isChecked();
        const QDate hoy = QDate::currentDate();
        s = guardar_aparte([&] { return guardar_recibo_cliente(*r, i, factura, hoy); });
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
        return;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!informar(s)) return;
    const bool imprimir_ahora =
        mensaje(QStringLiteral("El pago ha sido asignado. ¿Desea Imprimir el Recibo?"), Botones::SiNo) == Respuesta::Si;
    // From here on recibo_actual points to the payment just stored, so modify, delete and print
    // act on it.
    g_recibos.id_recibo_cliente = QString::number(s.id);
    g_recibos.id_recibo_modificar.clear();
    if (imprimir_ahora) imprimir(s.id);
    modo_guardado();
}

void Ficha_Pago::Command_Modificar_Pagos_Click()
{
    const qint64 id = recibo_actual();
    GuardadoRecibo s;
    try {
        // The receipt is read again because it may have been deleted since it was shown. Its
        // stored property is the one kept below, whatever property the form has loaded; the client
        // does come from the form.
        const std::optional<ReciboCliente> guardado = id > 0 ? leer_recibo_cliente(id) : std::nullopt;
        if (!guardado) {
            informar(rechazo(ResultadoRecibo::NoExiste));
            return;
        }
        std::optional<ReciboCliente> r = leer_pantalla(guardado->id_casa, false);
        if (!r) return;
        // leer_pantalla does not set the id, so it must be added here for the change to reach the
        // right receipt.
        r->id = id;
        const Impuestos i = impuestos();
        const QDate hoy = QDate::currentDate();
        s = guardar_aparte([&] { return modificar_recibo_cliente(*r, i, hoy); });
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
        return;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!informar(s)) return;
    g_recibos.id_recibo_cliente = QString::number(id);
    if (mensaje(QStringLiteral("El Pago ha sido modificado correctamente. ¿Desea Imprimirlo?"),
                Botones::SiNoPorDefectoNo, Icono::Informacion, QStringLiteral("Recibos"))
        == Respuesta::Si)
        imprimir(id);
}

void Ficha_Pago::Command_Eliminar_Click()
{
    // Starting from NoExiste means that having no current receipt ends in the same message as one
    // that is no longer stored.
    ResultadoEliminar r = ResultadoEliminar::NoExiste;
    try {
        const qint64 id = recibo_actual();
        if (id > 0) r = guardar_aparte([id] { return eliminar_recibo_cliente(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    switch (r) {
    // An invoice stays stored, and the user is told to issue a credit invoice instead. The form
    // and its buttons are left as they were.
    case ResultadoEliminar::EsFactura:
        mensaje(traducir(
                    QStringLiteral("Tal y como establece La Ley 11/2021, de medidas contra el fraude no es posible "
                                   "eliminar una factura. Si la ha creado por error, deberá crear una factura de "
                                   "abono")),
                Botones::Aceptar, Icono::Critico);
        return;
    case ResultadoEliminar::NoExiste:
        mensaje(QStringLiteral("No se ha podido encontrar el recibo del cliente. Puede que ya haya sido eliminado."),
                Botones::Aceptar, Icono::Critico);
        return;
    case ResultadoEliminar::Eliminado: break;
    }
    mensaje(QStringLiteral("El pago ha sido eliminado correctamente."), Botones::Aceptar, Icono::Informacion);
    Command_Eliminar->hide();
    Command_Pago->hide();
    Command_Recibo->hide();
    Command_Pagos->show();
    limpiar_ficha_pago();
}

// --- printing ----------------------------------------------------------------------------------------

void Ficha_Pago::Command_Recibo_Click()
{
    const qint64 id = recibo_actual();
    try {
        // Checked against the database before printing, since the receipt shown may have been
        // deleted in the meantime.
        if (id <= 0 || !leer_recibo_cliente(id)) {
            mensaje(QStringLiteral("No se encontro ningún recibo para este pago, puede que haya sido eliminado."),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    imprimir(id);
}

// Prints a stored receipt by its id with the template now in the combo: the built-in one opens the
// receipt screen, any other name is filled in as a Word document. Changes typed but not saved are
// not passed on.
void Ficha_Pago::imprimir(qint64 id)
{
    const QString plantilla = Combo_Plantilla->currentText();
    try {
        if (es_plantilla_predeterminada(plantilla)) {
            ver_Crear_Recibo(id, this);
            return;
        }
        // The Word template is filled with the receipt's own property and client.
        const std::optional<ReciboCliente> r = leer_recibo_cliente(id);
        // If the receipt is no longer found, both ids are passed as 0.
        crear_recibo_word(plantilla, id, r ? r->id_casa : 0, r ? r->id_cliente : 0, ProgressBar1);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

// --- a stored receipt ------------------------------------------------------------------------------------

void Ficha_Pago::mostrar_recibo(const ReciboCliente& r)
{
    // Done before anything is loaded, so that a property or client left waiting by another screen
    // counts as seen and does not replace this receipt.
    presets_vistos();
    entrar();
    Frame_Añadir_Pago->show();
    rellenar_combo_meses();
    // Makes recibo_actual return this receipt, so the modify, delete and print buttons act on it.
    g_recibos.id_recibo_modificar = QString::number(r.id);
    id_casa_ = r.id_casa;
    id_cliente_ = r.id_cliente;
    g_casas.id_casa_combo = QString::number(r.id_casa);
    g_clientes.id_cliente_actual = QString::number(r.id_cliente);

    std::optional<CasaRecibo> casa;
    std::optional<DatosCliente> cliente;
    try {
        // Both reads share one try: if the property cannot be read, the client is not read either
        // and both names stay empty. The receipt's own figures are still shown.
        casa = leer_casa_recibo(r.id_casa);
        cliente = leer_datos_cliente(r.id_cliente);
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
        // A name that cannot be read is left empty, as a missing one.
    }
    Text_Pagos[0]->setText(casa ? casa->propietario : QString());
    Text_Pagos[1]->setText(cliente ? cliente->nombre_completo() : QString());
    // A recomputation uses the property's rate, as for a new receipt; the tax box
    // follows whether the receipt was charged tax.
    porcentaje_impuesto_ = casa ? casa->impuesto : 0;
    if (porcentaje_impuesto_ > 0) Check_IVA->setChecked(r.totales.iva != 0);

    const ImportesRecibo& a = r.importes;
    // Pairs each box with its field, the reverse of importes(). A new amount has to be added in
    // both places, or it will be shown and saved differently.
    const std::pair<int, Centimos> importes[] = {{2, a.importe},         {3, a.pago_adicional}, {4, a.pago_adicional1},
                                                 {5, a.pago_adicional2}, {10, a.otros_pagos},   {6, a.comision},
                                                 {7, a.fianza}};
    for (const auto& [i, c] : importes) Text_Pagos[i]->setText(texto_centimos(c));
    Text_OtrosPagos->setText(r.text_otros);
    Text_OtrosPagos2->setText(r.text_otros1);
    poner_texto_lista(Combo_Meses, r.mes);
    Text_Pagos[8]->setText(r.anio);
    Text_Pagos_9->setPlainText(r.concepto);
    // Set as edit text, so the template stored with the receipt shows even if it is no longer in
    // the list.
    Combo_Plantilla->setEditText(r.plantilla);
    // The stored totals are shown as they are, not recomputed. They change when the user
    // recalculates or saves a modification.
    Text_Importe_Total->setText(formato_importe(importe_de(r.totales.importe_total)));
    Text_Retencion->setText(formato_numero(r.porcentaje_retencion));
    Text_Total_Retencion->setText(formato_importe(importe_de(r.totales.retencion)));
    Text_IVA->setText(formato_importe(importe_de(r.totales.iva)));
    Text_Total_Total->setText(formato_importe(importe_de(r.totales.total)));
    // The stored number decides, never the settings' default.
    if (r.es_factura()) {
        // If this changes the box, its handler fills in the next free number and the default
        // series. The stored number and series must therefore be written after it.
        Check_Factura->setChecked(true);
        Text_Factura->setText(QString::number(r.n_factura));
        Text_Serie->setText(r.serie);
    } else {
        Check_Recibo->setChecked(true);
        // Called directly because setChecked sends no signal when the box is already ticked.
        // Without it, an invoice number left in the boxes would stay there.
        Check_Recibo_Click();
    }
    Estado_Cobro->setChecked(r.cobrado);

    modo_guardado();
    Command_Pago->hide();
    Combo_Pagos->setCurrentIndex(-1);
    // A stored receipt keeps its property: the list and its search button are locked, in line with
    // Command_Modificar_Pagos_Click, which saves with the stored property.
    Combo_Pagos->setEnabled(false);
    Picture_Buscar->setEnabled(false);
}

} // namespace velmora
