/*
 * Assigns payments to the owners of properties, and changes, deletes and prints the stored ones.
 * id_pago_ separates the two states: 0 while a payment is new, its id once stored.
 * Command_Pago_Click empties the form and cargar_vivienda fills it with the property's usual
 * amounts, whereas mostrar_pago fills it from a stored payment. Saving and modifying first check
 * the required boxes and then take the whole screen through leer_pantalla. Printing from the
 * window ends in imprimir, which chooses between a Word template and the program's own receipt;
 * the free functions at the end serve callers that only hold a payment id.
 */
#include "owner_accounts/ficha_recibos_propietarios.h"

#include "contracts/contratos_servicios.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/registro_pantallas.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_recibos.h"
#include "owner_accounts/crear_recibo_propietario.h"
#include "properties/casas_servicios.h"

#include <QCheckBox>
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

// "0" exactly, or not a number at all, lets fees and deposit stay off the receipt.
bool sin_importe(const CajaTexto* t) { return t->text() == QLatin1String("0") || !leer_numero(t->text()); }

// Gives the start of the notice, ending in a blank so that the callers can add "ya fue asignado".
// Both texts go in one arg call, so a percent sign typed in the month is not taken for the year's
// place.
QString aviso_mes(const QString& mes, const QString& anio)
{
    return QStringLiteral("El pago para el mes de  %1 del año %2 ").arg(mes, anio);
}

} // namespace

// Builds the controls and connects them; data and colours wait for cargar. In Text_Pagos, 0 is the
// owner, 1 to 7 are the amounts and 8 is the year. Only 0 and 8 are created here, so the form
// object, which receives the array, must be built before the other boxes are used.
Ficha_Recibos_Propietarios::Ficha_Recibos_Propietarios(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Recibos_Propietarios"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 10650, 8400);
    c->setObjectName(QStringLiteral("Contenido_Pagos(0)"));
    crear_etiqueta(c, QStringLiteral("Label23"), QStringLiteral("Pagos a Propietarios:"), 120, 75, 10410, 330)
        ->setFont(letra(QStringLiteral("Segoe UI"), 11.25, true));
    crear_etiqueta(c, QStringLiteral("Label24"),
                   QStringLiteral("Seleccione en la lista la dirección del inmueble para asignarle un pago:"), 120, 480,
                   8400, 255)
        ->setFont(letra(QStringLiteral("Verdana"), 8.25));
    Combo_Pagos = crear_control<Desplegable>(c, QStringLiteral("Combo_Pagos"), 120, 810, 5700, 330);
    Picture_Buscar = crear_boton_icono(c, QStringLiteral("Picture_Buscar"), QStyle::SP_FileDialogContentsView, 5910,
                                       765, QStringLiteral("Buscar Vivienda"));
    Command_Pago = crear_boton(c, QStringLiteral("Command_Pago"), QStringLiteral("Aceptar"), 6520, 810, 1300, 345);

    Frame_Añadir_Pago = crear_control<QGroupBox>(c, QStringLiteral("Frame_Añadir_Pago"), 120, 1320, 10410, 6960);
    QGroupBox* f = Frame_Añadir_Pago;
    crear_rotulo(f, QStringLiteral("Label25"), QStringLiteral("Asignar pago para:"), 2175, 390);
    Text_Pagos[0] = crear_caja(f, QStringLiteral("Text_Pagos(0)"), 2250, 375, 3600);
    // The owner is only shown: leer_pantalla never reads this box.
    Text_Pagos[0]->setEnabled(false);
    Picture_Ficha = crear_boton_icono(f, QStringLiteral("Picture_Ficha(0)"), QStyle::SP_DirHomeIcon, 5950, 330,
                                      QStringLiteral("Ficha de la Vivienda"));
    crear_rotulo(f, QStringLiteral("Label31"), QStringLiteral("Mes:"), 2175, 795);
    Combo_Meses = crear_control<Desplegable>(f, QStringLiteral("Combo_Meses"), 2250, 780, 1800, 330);
    Combo_Meses->setEditable(true);
    crear_rotulo(f, QStringLiteral("Label32"), QStringLiteral("Año:"), 4875, 795, 700);
    Text_Pagos[8] = crear_caja(f, QStringLiteral("Text_Pagos(8)"), 4950, 780, 900);

    OpcionesFormularioPago o;
    o.otros2 = 1;
    o.rotulo_otros = QStringLiteral("TextOtrosPagos");
    o.rotulo_otros2 = QStringLiteral("TextOtrosPagos2");
    o.rotulos = {QStringLiteral("Label27"), QStringLiteral("Label28"), QStringLiteral("Label29"),
                 QStringLiteral("Label1"), QStringLiteral("Label2")};
    o.porcentaje_como_tecleado = true;
    formulario_ = std::make_unique<FormularioPago>(this, f, Text_Pagos, o);
    // The two captions belong to the form, but their texts are saved with each payment, so the
    // window keeps pointers to read and write them.
    TextOtrosPagos = formulario_->rotulo_otros();
    TextOtrosPagos2 = formulario_->rotulo_otros2();
    crear_etiqueta(f, QStringLiteral("Label33"), QStringLiteral("Concepto Pagos Adicionales:"), 150, 3780, 4000, 285)
        ->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    Text_Pagos_9 = crear_control<CajaVariasLineas>(f, QStringLiteral("Text_Pagos(9)"), 150, 4095, 4800, 1500);
    Text_Pagos_9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // After the property card's button, clear of it.
    Label3 = crear_rotulo(f, QStringLiteral("Label3"), QStringLiteral("Forma de Pago:"), 8150, 390, 1650);
    Check_Ingreso = crear_casilla(f, QStringLiteral("Check_Ingreso"), QStringLiteral("Pago por Banco"), 8250, 390, 2050,
                                  285);
    auto* cobro = crear_control<QWidget>(f, QStringLiteral("Picture_Cobro"), 6150, 900, 4100, 360);
    crear_rotulo(cobro, QStringLiteral("Label_Cobro"), QStringLiteral("Estado:"), 1200, 30, 1100);
    Estado_Cobro = crear_casilla(cobro, QStringLiteral("Estado_Cobro"), QStringLiteral("Pagado"), 1305, 30, 1800, 285);
    Frame_Plantilla = crear_control<QGroupBox>(f, QStringLiteral("Frame_Plantilla"), 6150, 1500, 4100, 900);
    Frame_Plantilla->setTitle(QStringLiteral("Seleccione la Plantilla ..."));
    Combo_Plantilla = crear_control<Desplegable>(Frame_Plantilla, QStringLiteral("Combo_Plantilla"), 120, 375, 2580,
                                                 330);
    Combo_Plantilla->setEditable(true);
    Command_Plantilla = crear_boton(Frame_Plantilla, QStringLiteral("Command_Plantilla"),
                                    QStringLiteral("Crear Plantilla"), 2760, 360, 1290, 360);
    Mostrar_Pagos = crear_casilla(f, QStringLiteral("Mostrar_Pagos"),
                                  QStringLiteral("No mostrar Honorarios y Fianza en Recibo"), 6150, 2600, 4200, 285);

    Command_Recibo = crear_boton(f, QStringLiteral("Command_Recibo"), QStringLiteral("Imprimir Recibo"), 1500, 5880,
                                 2100, 450);
    // The save and modify buttons lie on the same spot, so whoever shows one must hide the other.
    // Saving is for a new payment, modifying for a stored one.
    Command_Pagos = crear_boton(f, QStringLiteral("Command_Pagos"), QStringLiteral("Guardar Pago"), 3900, 5880, 2100,
                                450);
    Command_Modificar_Pagos = crear_boton(f, QStringLiteral("Command_Modificar_Pagos"),
                                          QStringLiteral("Modificar Pago"), 3900, 5880, 2100, 450);
    Command_Eliminar = crear_boton(f, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar "), 6300, 5880, 2100,
                                   450);
    ProgressBar1 = crear_control<QProgressBar>(f, QStringLiteral("ProgressBar1"), 1500, 6480, 6900, 300);
    ProgressBar1->hide();

    // The tab order goes from month to year, then through the form's own boxes, and ends in the
    // concept.
    setTabOrder(Combo_Meses, Text_Pagos[8]);
    formulario_->orden_tabulacion(Text_Pagos[8], Text_Pagos_9);

    al_escoger(Combo_Pagos, this, [this](int) { g_casas.direccion_casa_combo = Combo_Pagos->currentText(); });
    connect(Command_Pago, &QPushButton::clicked, this, &Ficha_Recibos_Propietarios::Command_Pago_Click);
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    // The card opens for the property last loaded into the form, not for one merely selected in
    // the list.
    connect(Picture_Ficha, &QToolButton::clicked, this, [this] {
        g_casas.id_casa_seleccionada = g_casas.id_casa_combo;
        ver_ficha_casa(g_casas.id_casa_combo);
    });
    // The list is read again after the screen call. This also puts the default template back in
    // the box, over one chosen before.
    connect(Command_Plantilla, &QPushButton::clicked, this, [this] {
        abrir_pantalla(QStringLiteral("Ficha_Plantillas"), this);
        rellenar_combo_plantillas();
    });
    connect(Mostrar_Pagos, &QCheckBox::clicked, this, &Ficha_Recibos_Propietarios::Mostrar_Pagos_Click);
    connect(Command_Pagos, &QPushButton::clicked, this, &Ficha_Recibos_Propietarios::Command_Pagos_Click);
    connect(Command_Modificar_Pagos, &QPushButton::clicked, this,
            &Ficha_Recibos_Propietarios::Command_Modificar_Pagos_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Recibos_Propietarios::Command_Eliminar_Click);
    connect(Command_Recibo, &QPushButton::clicked, this, &Ficha_Recibos_Propietarios::Command_Recibo_Click);
}

// --- load and activate ------------------------------------------------------------------------

void Ficha_Recibos_Propietarios::cargar()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_Añadir_Pago, Frame_Plantilla, Mostrar_Pagos, Check_Ingreso,
                                         Command_Modificar_Pagos, Command_Pagos, Command_Pago, Command_Recibo})
        colorear_fondo(w, g_paleta.color_fondo);
    colorear_fondo(Command_Eliminar, g_paleta.color_borrar);
    colorear_fondo(Command_Plantilla, g_paleta.color_cabecera);
    // No member holds this panel, so it is found by its object name; if the name set in the
    // constructor changes, findChild returns null. The same goes for Label_Cobro below.
    colorear_fondo(Frame_Añadir_Pago->findChild<QWidget*>(QStringLiteral("Picture_Cobro")), g_paleta.color_cabecera);
    colorear_fondo(Estado_Cobro, g_paleta.color_cabecera);
    pintar_control(Estado_Cobro, g_paleta.color_fondo, QPalette::WindowText);
    pintar_control(Frame_Añadir_Pago->findChild<QLabel*>(QStringLiteral("Label_Cobro")), g_paleta.color_fondo,
                   QPalette::WindowText);
    Command_Plantilla->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Plantillas")));
    // The actions stay hidden until a property or a stored payment is loaded, because without one
    // they have nothing to act on.
    for (QPushButton* b : {Command_Recibo, Command_Modificar_Pagos, Command_Pagos, Command_Eliminar}) b->hide();

    Frame_Añadir_Pago->setTitle(QStringLiteral("Añadir un Pago"));
    Frame_Añadir_Pago->hide();
    Command_Pago->setEnabled(true);
    Combo_Pagos->setEnabled(true);
    Combo_Pagos->clear();
    try {
        // Each entry carries its property's id as data, which is what loading and saving use; the
        // address is only its text. If the read fails, the list stays empty and the load goes on.
        llenar_lista(Combo_Pagos, leer_aparte([] { return casas_con_alquiler(); }), &CasaPagable::direccion,
                     &CasaPagable::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Nothing is selected at first, so Command_Pago_Click asks for a choice instead of loading the
    // first property.
    Combo_Pagos->setCurrentIndex(-1);
    rellenar_combo_plantillas();
}

// Leaves the month blank on purpose: campos_obligatorios then refuses to save until one is chosen.
// Anyone who wants a month shown must set it after this call.
void Ficha_Recibos_Propietarios::rellenar_combo_meses()
{
    rellenar_lista_meses(Combo_Meses);
    poner_texto_lista(Combo_Meses, {});
}

void Ficha_Recibos_Propietarios::rellenar_combo_plantillas()
{
    // The templates' folder and plantillas.ini are read beside the windows.
    const auto [plantillas, elegida] = leer_aparte(
        [] { return std::pair(plantillas_word(), leer_plantilla_predeterminada(QStringLiteral("Propietarios"))); });
    Combo_Plantilla->clear();
    Combo_Plantilla->addItems(plantillas);
    // The default is appended after the templates found. imprimir compares the box with this same
    // name to choose the program's own receipt.
    Combo_Plantilla->addItem(plantilla_predeterminada());
    Combo_Plantilla->setEditText(elegida);
}

// A preset is taken over once and then emptied: coming back from the picker, a card or
// the templates screen never reloads a property over what was typed.
void Ficha_Recibos_Propietarios::activar()
{
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // Address and id are copied before the preset is emptied on the next lines.
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    const qint64 id = casa_preseleccionada();
    preseleccionar_casa(0, QString());
    // An address alone is not enough here, since a payment needs the property's id. The preset is
    // already gone by then, so it is not tried again.
    if (id <= 0) return;
    int i = Combo_Pagos->findData(id);
    bool cargada = false;
    // The list holds only the properties that casas_con_alquiler returns. Another one can still be
    // paid if the user agrees; a "no" leaves the form as it was.
    if (i < 0) {
        if (mensaje(QStringLiteral("El inmueble no está alquilado, ¿Desea asignar un pago de todos modos?"),
                    Botones::SiNo)
            != Respuesta::Si)
            return;
        Combo_Pagos->addItem(direccion, id);
        // The new entry is the last one: with 12 entries before, the count becomes 13 and the
        // index is 12.
        i = Combo_Pagos->count() - 1;
        Combo_Pagos->setCurrentIndex(i);
        g_casas.direccion_casa_combo = direccion;
        // A property added this way loads at once. cargada then keeps the branch below from
        // loading it a second time.
        Command_Pago_Click();
        cargada = true;
    } else {
        Combo_Pagos->setCurrentIndex(i);
        g_casas.direccion_casa_combo = direccion;
    }
    if (g_recibos.preseleccionar_mes_pago_propietario == -1) {
        // The monthly panel's property is always loaded, also over a new payment on
        // screen: the boxes never show one property while the list shows another.
        if (!cargada) Command_Pago_Click();
        // Month and year come after the load, because cargar_vivienda blanks the month and writes
        // the current year.
        poner_texto_lista(Combo_Meses, g_recibos.mes_detalles);
        Text_Pagos[8]->setText(g_recibos.anio_detalles);
    }
}

// --- loading a property ---------------------------------------------------------------------------

void Ficha_Recibos_Propietarios::Command_Pago_Click()
{
    const int i = Combo_Pagos->currentIndex();
    if (i < 0) {
        mensaje(QStringLiteral("Debe seleccionar un inmueble desde la lista desplegable"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // Emptied before loading, because cargar_vivienda leaves some boxes and captions alone when
    // the property has no value for them.
    limpiar_campos_pago();
    g_casas.direccion_casa_combo = Combo_Pagos->currentText();
    // From here on the form holds a new payment, so only the save button is offered; modify, print
    // and delete need a stored id.
    id_pago_ = 0;
    Command_Pagos->show();
    Command_Modificar_Pagos->hide();
    Command_Recibo->hide();
    Command_Eliminar->hide();
    cargar_vivienda(Combo_Pagos->itemData(i).toLongLong());
}

// Fills the form with the property's usual owner, rent, tax and withholding. Month and year are
// reset first; id_casa_ changes only after the preset has been read, so an error or an unknown
// property returns before touching it.
void Ficha_Recibos_Propietarios::cargar_vivienda(qint64 id_casa)
{
    rellenar_combo_meses();
    Text_Pagos[8]->setText(QString::number(QDate::currentDate().year()));
    std::optional<PresetPagoPropietario> p;
    try {
        p = leer_aparte([id_casa] { return preset_pago_propietario(id_casa); });
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
        return;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!p) {
        mensaje(QStringLiteral("Seleccione una vivienda en la lista desplegable"), Botones::Aceptar,
                Icono::Exclamacion);
        return;
    }
    id_casa_ = p->id_casa;
    // Shared with the property card's button, which opens whatever id is here.
    g_casas.id_casa_combo = QString::number(id_casa_);
    Label3->setVisible(p->con_banco);
    Check_Ingreso->setVisible(p->con_banco);
    // The box is read on saving even while hidden, so a tick left from the previous property would
    // mark this payment as paid by bank.
    if (!p->con_banco) Check_Ingreso->setChecked(false);
    // Caption and amount travel together: the withholding goes to box 5 under the first caption,
    // the tax to box 1 under the second. Without a caption the box stays empty and the caption
    // keeps its usual text.
    if (p->text_otros) {
        TextOtrosPagos->setText(*p->text_otros);
        Text_Pagos[5]->setText(texto_centimos(p->retencion));
    }
    if (p->text_otros1) {
        TextOtrosPagos2->setText(*p->text_otros1);
        Text_Pagos[1]->setText(texto_centimos(p->impuesto));
    }
    Text_Pagos[0]->setText(p->propietario);
    Text_Pagos[2]->setText(texto_centimos(p->importe));
    Frame_Añadir_Pago->show();
    // Owner and rent are already filled, so typing starts at the first additional payment.
    Text_Pagos[3]->setFocus();
}

// Every amount and both captions go: the next property never carries this one's tax.
void Ficha_Recibos_Propietarios::limpiar_campos_pago()
{
    // Starts at 1, since box 0 with the owner is overwritten by the next load; 8 is the year.
    for (int i = 1; i <= 8; ++i) Text_Pagos[i]->clear();
    Text_Pagos_9->clear();
    formulario_->restablecer_rotulos();
}

// --- keys -----------------------------------------------------------------------------------------

void Ficha_Recibos_Propietarios::keyPressEvent(QKeyEvent* e)
{
    // Enter in the second caption runs the form's tax shortcut and then moves on, while in the
    // first caption it only moves on. Both the main and the keypad key count, and the return keeps
    // the base class from handling the key again.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == TextOtrosPagos2) {
        formulario_->atajo_impuesto(this);
        focusNextChild();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == TextOtrosPagos) {
        focusNextChild();
        return;
    }
    Pantalla::keyPressEvent(e);
}

bool Ficha_Recibos_Propietarios::eventFilter(QObject* objeto, QEvent* e)
{
    // formulario_ is null until the constructor has built the form, and events can arrive earlier.
    // The form only looks at them: the base class still decides whether an event is stopped.
    if (formulario_) formulario_->foco(objeto, e);
    return Pantalla::eventFilter(objeto, e);
}

// A tick here means that fees and deposit stay off the receipt, which is accepted only when
// neither holds an amount. With "0" in both boxes the tick stays; with "150" in the fees the user
// is told and it is removed. Removing it by code does not emit clicked, so this handler does not
// run again.
void Ficha_Recibos_Propietarios::Mostrar_Pagos_Click()
{
    if (!Mostrar_Pagos->isChecked()) return;
    if (!sin_importe(Text_Pagos[6]) || !sin_importe(Text_Pagos[7])) {
        mensaje(QStringLiteral("El pago de Honorarios o Fianza no contienen un valor 0, se mostraran en el recibo."),
                Botones::Aceptar, Icono::Exclamacion);
        Mostrar_Pagos->setChecked(false);
    }
}

// --- save, modify, delete ----------------------------------------------------------------------------

bool Ficha_Recibos_Propietarios::campos_obligatorios()
{
    // Only emptiness is checked: a rent of "0" passes. The amounts themselves are judged later in
    // leer_pantalla.
    if (!Combo_Meses->currentText().isEmpty() && !Text_Pagos[8]->text().isEmpty() && !Text_Pagos[2]->text().isEmpty())
        return true;
    mensaje(QStringLiteral("Compruebe que los campos del Mes, Año y Importe Alquiler no estén vacios"),
            Botones::Aceptar, Icono::Critico);
    return false;
}

// Gathers the whole screen into one payment, or gives nothing when an amount is too large. The
// user has then already been told, so the callers just return.
std::optional<PagoPropietario> Ficha_Recibos_Propietarios::leer_pantalla() const
{
    PagoPropietario p;
    p.id = id_pago_;
    p.id_casa = id_casa_;
    p.mes = Combo_Meses->currentText();
    p.anio = Text_Pagos[8]->text();
    p.concepto = Text_Pagos_9->toPlainText();
    // A new payment belongs to the property selected in the list, id and address alike
    // (a modification keeps the stored ones).
    const int i = Combo_Pagos->currentIndex();
    // With a stored payment whose property is not in the list the index is -1; the id then stays
    // the one in id_casa_, and the address is the one mostrar_pago left in g_casas.
    if (i >= 0) {
        p.id_casa = Combo_Pagos->itemData(i).toLongLong();
        p.direccion_casa = Combo_Pagos->itemText(i);
    } else {
        p.direccion_casa = g_casas.direccion_casa_combo; // a stored payment's own
    }
    try {
        const FormularioPago& f = *formulario_;
        // The box numbers do not follow the order of the fields: the rent is box 2 and otros_pagos
        // is box 1. mostrar_pago writes the same pairs, so a change here must be made there too,
        // or a payment would change its amounts just by being opened and saved.
        p.importe = f.importe(2);
        p.pago_adicional = f.importe(3);
        p.pago_adicional1 = f.importe(4);
        p.pago_adicional2 = f.importe(5);
        p.otros_pagos = f.importe(1);
        p.comision = f.importe(6);
        p.fianza = f.importe(7);
        p.total(); // a sum beyond the range is refused before anything is written
    } catch (const ImporteGrande& e) {
        avisar_importe_grande(e);
        return std::nullopt;
    }
    p.text_otros = TextOtrosPagos->text();
    p.text_otros1 = TextOtrosPagos2->text();
    p.pagado = Estado_Cobro->isChecked();
    p.pagado_banco = Check_Ingreso->isChecked();
    p.plantilla = Combo_Plantilla->currentText();
    return p;
}

// Stores a new payment and turns the window to the stored state. The amounts and the repeated
// month are settled before anything is written.
void Ficha_Recibos_Propietarios::Command_Pagos_Click()
{
    if (!campos_obligatorios()) return;
    const std::optional<PagoPropietario> leido = leer_pantalla();
    if (!leido) return;
    const PagoPropietario& p = *leido;
    qint64 id = 0;
    try {
        // A second payment in the same month is allowed once the user confirms it, unlike in a
        // modification, where it is refused. The question appears only when the month is already
        // taken.
        if (leer_aparte([&p] { return existe_pago_propietario_mes(p.id_casa, p.mes, p.anio); })
            && mensaje(aviso_mes(p.mes, p.anio) + QStringLiteral("ya fue asignado. ¿Desea almacenar este pago?"),
                       Botones::SiNo)
                   != Respuesta::Si)
            return;
        const QDate hoy = QDate::currentDate();
        id = guardar_aparte([&] { return guardar_pago_propietario(p, hoy); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    const bool imprimir_ahora =
        mensaje(QStringLiteral("El pago ha sido añadido, ¿Desea Imprimir el recibo?"), Botones::SiNo) == Respuesta::Si;
    // From here the window holds a stored payment: modify replaces save, so a further click
    // changes this payment instead of adding another.
    id_pago_ = id;
    g_recibos.id_recibo_modificar = g_recibos.id_recibo_propietario = QString::number(id);
    Command_Pagos->hide();
    Command_Modificar_Pagos->show();
    Command_Eliminar->show();
    Command_Recibo->show();
    // Printing comes last because imprimir may hide the print button again; run earlier, the lines
    // above would bring it back.
    if (imprimir_ahora) imprimir(id, p.id_casa);
}

// Changes the stored payment. It is read first, because its property and bank data decide the
// checks and the screen does not show the bank data.
void Ficha_Recibos_Propietarios::Command_Modificar_Pagos_Click()
{
    if (!campos_obligatorios()) return;
    const std::optional<PagoPropietario> leido = leer_pantalla();
    if (!leido) return;
    // A copy, since the bank data and the property are still to be filled in.
    PagoPropietario p = *leido;
    try {
        // The stored payment, whether its month is taken and its property's bank, read beside the windows.
        struct Leido {
            std::optional<PagoPropietario> guardado;
            bool mes_asignado = false;
            std::optional<CasaPagoPropietario> casa;
        };
        // The id is copied into the lambda, so the reading does not touch the window. The three
        // reads go together in one call, and the last two need the stored payment, whose property
        // they use.
        const Leido leido_bd = leer_aparte([&p, id = id_pago_] {
            Leido l;
            if (id > 0) l.guardado = leer_pago_propietario(id);
            if (l.guardado) {
                // The month is checked for the stored property, not for the one selected in the
                // list. The payment's own id is passed as well, so that keeping its month does not
                // count as a repetition.
                l.mes_asignado = existe_pago_propietario_mes(l.guardado->id_casa, p.mes, p.anio, p.id);
                l.casa = leer_casa_pago_propietario(l.guardado->id_casa);
            }
            return l;
        });
        const std::optional<PagoPropietario>& guardado = leido_bd.guardado;
        if (!guardado) {
            mensaje(QStringLiteral("El pago no existe, puede que haya sido eliminado previamente"), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
        if (leido_bd.mes_asignado) {
            mensaje(aviso_mes(p.mes, p.anio) + QStringLiteral("ya fue asignado"), Botones::Aceptar, Icono::Critico);
            return;
        }
        // leer_pantalla does not fill the bank data, so they start from the stored ones; without
        // these lines a modification would save them empty.
        p.banco = guardado->banco;
        p.numero_cuenta = guardado->numero_cuenta;
        const std::optional<CasaPagoPropietario>& casa = leido_bd.casa;
        // An empty stored value is not a difference: stored "" against "B" gives false, stored "A"
        // against "B" gives true.
        const auto difiere = [](const QString& guardado, const QString& ficha) {
            return !guardado.isEmpty() && guardado != ficha;
        };
        // The question needs a payment by bank and a property with both bank and account; one
        // differing value is enough. On "yes" both are replaced together, so the bank of one
        // account never stays with the number of another.
        if (casa && !casa->banco.isEmpty() && !casa->numero_cuenta.isEmpty() && p.pagado_banco
            && (difiere(p.banco, casa->banco) || difiere(p.numero_cuenta, casa->numero_cuenta))
            && mensaje(QStringLiteral("Los datos bancarios del recibo no coinciden con los datos bancarios de la ficha "
                                      "de la vivienda, ¿Desea modificar en el recibo los datos bancarios?"),
                       Botones::SiNo)
                   == Respuesta::Si) {
            p.banco = casa->banco;
            p.numero_cuenta = casa->numero_cuenta;
        }
        // The data can change between the read above and this write, so the write's own result is
        // checked for the same two refusals.
        switch (guardar_aparte([&p] { return modificar_pago_propietario(p); })) {
        case ResultadoModificarPago::Modificado: break;
        case ResultadoModificarPago::MesRepetido:
            mensaje(aviso_mes(p.mes, p.anio) + QStringLiteral("ya fue asignado"), Botones::Aceptar, Icono::Critico);
            return;
        case ResultadoModificarPago::NoExiste:
            mensaje(QStringLiteral("El pago no existe, puede que haya sido eliminado previamente"), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
        // The receipt must use the property of the stored payment, while p took the one selected
        // in the list. It is copied here because guardado ends with the try block.
        p.id_casa = guardado->id_casa;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (mensaje(QStringLiteral("El pago ha sido modificado, ¿Desea Imprimir el recibo?"), Botones::SiNo)
        == Respuesta::Si) {
        g_recibos.id_recibo_propietario = QString::number(p.id);
        imprimir(p.id, p.id_casa);
    }
}

// Deletes the stored payment after a confirmation and leaves the form empty.
void Ficha_Recibos_Propietarios::Command_Eliminar_Click()
{
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar el pago? No podrá recuperarlo en un futuro."),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    try {
        const qint64 id = id_pago_;
        // With no stored id the database is not asked at all; that case and a payment already gone
        // give the same message.
        if (id <= 0 || !guardar_aparte([id] { return eliminar_pago_propietario(id); })) {
            mensaje(QStringLiteral("El pago no existe, puede que haya sido eliminado previamente"), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("El pago ha sido eliminado correctamente"), Botones::Aceptar, Icono::Informacion);
    // With the id at 0, printing or deleting again finds nothing. All the actions are hidden, save
    // included; loading a property through Command_Pago_Click shows the save button again.
    id_pago_ = 0;
    g_recibos.id_recibo_modificar.clear();
    limpiar_campos_pago();
    for (QPushButton* b : {Command_Eliminar, Command_Modificar_Pagos, Command_Recibo, Command_Pagos}) b->hide();
}

// --- printing -----------------------------------------------------------------------------------------

void Ficha_Recibos_Propietarios::Command_Recibo_Click()
{
    std::optional<PagoPropietario> p;
    try {
        // The payment is read again by its id, so one deleted meanwhile is noticed before
        // printing. With id 0 nothing is read and the same message appears.
        if (id_pago_ > 0) p = leer_aparte([id = id_pago_] { return leer_pago_propietario(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!p) {
        mensaje(QStringLiteral("No ha sido posible encontrar el pago."), Botones::Aceptar, Icono::Critico);
        return;
    }
    g_casas.id_casa_actual = QString::number(p->id_casa);
    // The property comes from the stored payment, whatever the list shows now.
    imprimir(p->id, p->id_casa);
}

// Prints a stored payment, given by its id. The template comes from the box on screen, so a choice
// not yet saved already counts.
void Ficha_Recibos_Propietarios::imprimir(qint64 id, qint64 id_casa)
{
    const QString plantilla = Combo_Plantilla->currentText();
    // Any name other than the default goes to the Word receipt. That route returns here and leaves
    // the buttons as they are.
    if (plantilla != plantilla_predeterminada()) {
        crear_recibo_propietario_word(plantilla, id, id_casa, ProgressBar1);
        return;
    }
    try {
        // The two ticks go by position: first the payment by bank, then the one that keeps fees
        // and deposit off the receipt. They are taken from the screen and not from the stored
        // payment.
        ver_Crear_Recibo_Propietario(id, {Check_Ingreso->isChecked(), Mostrar_Pagos->isChecked()}, this);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // After the program's own receipt only modify and delete remain on offer; the print button
    // returns when a payment is saved or opened.
    Command_Pagos->hide();
    Command_Recibo->hide();
    Command_Modificar_Pagos->show();
}

// --- a stored payment ------------------------------------------------------------------------------------

void Ficha_Recibos_Propietarios::mostrar_pago(const PagoPropietario& p)
{
    // The load must come first: it hides the frame and the buttons, empties the list and resets
    // the template, so run later it would undo what follows.
    cargar_una_vez();
    // A property handed over earlier never loads over the stored payment.
    preseleccionar_casa(0, QString());
    Frame_Añadir_Pago->show();
    id_pago_ = p.id;
    id_casa_ = p.id_casa;
    g_recibos.id_recibo_modificar = QString::number(p.id);
    g_casas.id_casa_combo = QString::number(p.id_casa);
    std::optional<CasaPagoPropietario> casa;
    try {
        // A failure here is only logged, because the payment can be shown without its property;
        // the owner then reads "No Encontrado".
        casa = leer_aparte([id = p.id_casa] { return leer_casa_pago_propietario(id); });
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
        // An unreadable property reads as a missing one.
    }
    Text_Pagos[0]->setText(casa ? casa->propietario : QStringLiteral("No Encontrado"));
    // A property outside the list gives -1, which clears the selection. leer_pantalla then falls
    // back to id_casa_ and to the address set below.
    const int i = Combo_Pagos->findData(p.id_casa);
    Combo_Pagos->setCurrentIndex(i);
    // Set after the selection, so that the payment's stored address is the one that remains.
    g_casas.direccion_casa_combo = p.direccion_casa;
    // The same pairs of box and field as in leer_pantalla.
    const std::pair<int, CentimosPago> importes[] = {{1, p.otros_pagos},     {2, p.importe},
                                                     {3, p.pago_adicional},  {4, p.pago_adicional1},
                                                     {5, p.pago_adicional2}, {6, p.comision},
                                                     {7, p.fianza}};
    for (const auto& [k, c] : importes) Text_Pagos[k]->setText(texto_centimos(c));
    // The months are filled first because that call leaves the box blank; the payment's month goes
    // in afterwards.
    rellenar_combo_meses();
    poner_texto_lista(Combo_Meses, p.mes);
    Text_Pagos[8]->setText(p.anio);
    Text_Pagos_9->setPlainText(p.concepto);
    // A payment without a template keeps the one already in the box.
    if (!p.plantilla.isEmpty()) Combo_Plantilla->setEditText(p.plantilla);
    Estado_Cobro->setChecked(p.pagado);
    TextOtrosPagos->setText(p.text_otros);
    TextOtrosPagos2->setText(p.text_otros1);
    // A bank payment stays one when modified, even if the property has no bank now.
    const bool con_banco = p.pagado_banco || (casa && !casa->banco.isEmpty() && !casa->numero_cuenta.isEmpty());
    Label3->setVisible(con_banco);
    Check_Ingreso->setVisible(con_banco);
    Check_Ingreso->setChecked(p.pagado_banco);
    Command_Recibo->show();
    Command_Modificar_Pagos->show();
    Command_Eliminar->show();
    // Aceptar would put id_pago_ back to 0 and start a new payment over this one, so it is hidden
    // together with save, and the search is disabled.
    Command_Pago->hide();
    Command_Pagos->hide();
    Picture_Buscar->setEnabled(false);
}

// Opens a stored payment by its id. It is read before the window is touched, so a missing payment
// or a failed read gives a message and no window.
void abrir_pago_propietario(qint64 id, QWidget* padre)
{
    std::optional<PagoPropietario> p;
    try {
        p = leer_aparte([id] { return leer_pago_propietario(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!p) {
        mensaje(QStringLiteral("El recibo no existe puede que haya sido eliminado anteriormente"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The window is filled first and shown afterwards.
    pantalla<Ficha_Recibos_Propietarios>().mostrar_pago(*p);
    mostrar_pantalla<Ficha_Recibos_Propietarios>(padre);
}

// Prints the program's receipt without opening the payment window. The choice to leave out fees
// and deposit exists only as a tick in that window, so it is taken from there if the window
// exists; otherwise the option keeps its default.
void imprimir_pago_propietario(qint64 id, QWidget* padre)
{
    OpcionesReciboPropietario o;
    if (existe<Ficha_Recibos_Propietarios>())
        o.ocultar_honorarios_fianza = pantalla<Ficha_Recibos_Propietarios>().Mostrar_Pagos->isChecked();
    try {
        ver_Crear_Recibo_Propietario(id, o, padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

} // namespace velmora
