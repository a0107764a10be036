/*
 * Turns clicks, keys and focus changes on the property card into actions, and holds the functions
 * that open the card. The handlers share id_casa_ficha: empty stands for a new, unsaved property,
 * and otherwise it names the property whose photos, lists or other screens are opened. Values for
 * another screen go into shared globals such as g_casas, g_reservas and g_listados, and must be
 * there before that screen opens. Opening by id reads the row first, then refills a card that is
 * already open or runs a new one modally until it closes.
 */
#include "properties/ficha_propietario.h"
// The property card's buttons, its keys and clicks on pictures, and the openers of the card.

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_acciones.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar_propietarios.h"
#include "settings/ajustes_servicios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>

namespace velmora {

// --- buttons of the card -----------------------------------------------------------------------

void Ficha_Propietario::Command_Nuevo_Inmueble_Click()
{
    limpiar_ficha_casa();
    // An empty mostrados and an empty id together mean that no stored row stands behind the boxes,
    // so both are reset along with the controls.
    mostrados.clear();
    g_casas.ficha_casa_nueva = QStringLiteral("1");
    id_casa_ficha.clear();
    g_casas.id_casa_actual.clear();
    cambios_propietario = false;
    nombre_copiado.clear();
    apellidos_copiado.clear();
    telefono_copiado.clear();
    Guardar_Casa->show();
    // These buttons stay hidden while there is no saved property. Modificar_Casa doubles as the
    // mode mark: Picture_Buscar_Propietario_Click allows the owner search only while it is hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{Modificar_Casa, Command_Imprimir, Command_Nuevo_Inmueble,
                                                      Command_Eliminar_Inmueble, Picture_Fotos, Picture_Inventario,
                                                      Picture_Alquilar, Picture_Documentos})
        w->hide();
}

// Works out the total from the typed commission and amount and writes it to Label_Precio, storing
// nothing. The commission is checked before the amount, so with both boxes blank only the
// commission message appears.
void Ficha_Propietario::Calcular_Precio_Click()
{
    const QString comision = Text_Vivienda[8]->text(), importe = Text_Vivienda[7]->text();
    // Blank text and unreadable text both end as no value and share one message. The test is for
    // presence, so a commission read as 0 still counts as given.
    const auto c = comision.trimmed().isEmpty() ? std::nullopt : leer_numero(comision);
    if (!c) {
        mensaje(QStringLiteral("Para calcular el importe tiene que indicar un porcentaje de comisión"),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    const auto p = importe.trimmed().isEmpty() ? std::nullopt : leer_numero(importe);
    if (!p) {
        mensaje(QStringLiteral("Indique un importe para calcular la comisión"), Botones::Aceptar, Icono::Critico);
        return;
    }
    // Past the range the price is told so, never shown clipped, naming what the save
    // names: the amount, then the commission, then the price they give.
    const auto fuera_de_rango = [](const QString& texto) {
        // leer_centimos is called only to see whether it throws ImporteGrande; its result is
        // dropped. Any other exception passes through to the caller.
        try {
            (void)leer_centimos(texto);
            return false;
        } catch (const ImporteGrande&) {
            return true;
        }
    };
    std::optional<ImporteGrande> grande;
    // Only the first failing check is reported. The combined price is tested last, once both
    // inputs are known to fit. Its message names the commission box too, and the Causa tells the
    // two cases apart.
    if (fuera_de_rango(importe)) grande.emplace(nombre_importe(7));
    else if (fuera_de_rango(comision)) grande.emplace(nombre_importe(8), ImporteGrande::Causa::Porcentaje);
    else if (!precio_cliente_en_rango(*p, *c)) grande.emplace(nombre_importe(8), ImporteGrande::Causa::PrecioCliente);
    if (grande) {
        // A total from an earlier calculation must not stay beside the values just refused.
        Label_Precio->clear();
        mensaje(grande->motivo(), Botones::Aceptar, Icono::Critico);
        return;
    }
    Label_Precio->setText(QStringLiteral("Total: ") + formato_numero(precio_inquilino(*p, *c)) + u' '
                          + simbolo_moneda());
}

void Ficha_Propietario::Combo_Tipo_Click()
{
    Label_Retencion->show();
    Text_Vivienda[11]->show();
    Text_Vivienda[3]->setFocus();
}

void Ficha_Propietario::Command_Tipo_Click()
{
    abrir_ficha_combos(QStringLiteral("Combo_Tipo"), this);
    // The list is filled again after the call returns, so that entries changed there show up in
    // the combo.
    rellenar_combo_tipo();
}

void Ficha_Propietario::Command_Certificado_Click()
{
    abrir_ficha_combos(QStringLiteral("Combo_Certificado"), this);
    rellenar_combo_certificado();
}

void Ficha_Propietario::Command_Provincia_Click() { abrir_ficha_poblaciones(this); }

void Ficha_Propietario::Picture_Carpeta_Poblaciones_Click()
{
    // The combo takes the place of the town box, with its list built from the province text in box
    // 2. The box comes back on a pick (Combo_Poblacion_Click) or when focus leaves the combo
    // (eventFilter).
    rellenar_combo_poblaciones(Combo_Poblacion, Text_Vivienda[2]->text());
    Text_Vivienda[1]->hide();
    Combo_Poblacion->show();
    Combo_Poblacion->setFocus();
    Combo_Poblacion->showPopup();
}

void Ficha_Propietario::Combo_Poblacion_Click(int indice)
{
    // The text is copied even when indice is -1; in that case there is no id, the lookup is
    // skipped and the province stays as it was.
    Text_Vivienda[1]->setText(Combo_Poblacion->currentText());
    Combo_Poblacion->hide();
    Text_Vivienda[1]->show();
    // The province of the town picked, by its id: towns may share a name.
    const QVariant id = indice >= 0 ? Combo_Poblacion->itemData(indice) : QVariant();
    QString provincia;
    try {
        if (id.isValid()) provincia = provincia_de_poblacion(id.toLongLong());
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
        // The province box keeps its text, as for a town that is not listed.
    }
    if (!provincia.isEmpty()) {
        Text_Vivienda[2]->setText(provincia);
        Combo_Tipo->setFocus();
    }
    Combo_Tipo->showPopup();
}

void Ficha_Propietario::Picture_Buscar_Propietario_Click()
{
    if (!Modificar_Casa->isHidden()) {
        mensaje(QStringLiteral("Esta función solo está disopnible al almacenar una vivienda nueva"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    mostrar_selector<Ficha_Buscar_Propietarios>(this);
}

void Ficha_Propietario::enmascarar_propietario(bool ocultar)
{
    // Only the display changes: text() still returns the real contents while masked. Exactly one
    // of the two buttons is left showing, the one that undoes the current state.
    for (CajaTexto* e : Text_Propietario) e->setEchoMode(ocultar ? QLineEdit::Password : QLineEdit::Normal);
    Picture_Mostrar_Datos->setVisible(ocultar);
    Picture_Ocultar_Datos->setVisible(!ocultar);
}

void Ficha_Propietario::Picture_Mostrar_Datos_Click() { enmascarar_propietario(false); }
void Ficha_Propietario::Picture_Ocultar_Datos_Click() { enmascarar_propietario(true); }

void Ficha_Propietario::Picture_Fotos_Click()
{
    // The folder is named after the id, so a new card has none. It must exist before it is opened,
    // and a false result stops here.
    if (id_casa_ficha.isEmpty()) return;
    if (!hacer_carpeta_fotos_casa(id_casa_ficha.toLongLong())) return;
    escritorio().abrir(ruta_datos(QStringLiteral("fotos/") + id_casa_ficha));
}

void Ficha_Propietario::Picture_Img_Click()
{
    if (!foto_actual.isEmpty()) escritorio().abrir(foto_actual);
}

void Ficha_Propietario::Picture_Alquilar_Click()
{
    // The card's own property (none while a new card is unsaved), with its address.
    preseleccionar_casa(id_casa_ficha.toLongLong(), Text_Vivienda[0]->text());
    // Both ids are overwritten before the screen opens, so that none left from earlier use is
    // carried into it.
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    abrir_pantalla(QStringLiteral("Ficha_Alquilar"), this);
}

void Ficha_Propietario::Picture_Inventario_Click() { abrir_inventario_casa(id_casa_ficha.toLongLong(), this); }

void Ficha_Propietario::Picture_Documentos_Click() { abrir_documentos_casa(id_casa_ficha.toLongLong(), this); }

void Ficha_Propietario::Command_Imprimir_Click() { imprimir_ficha_casa(id_casa_ficha.toLongLong(), this); }

void Ficha_Propietario::Command_Eliminar_Inmueble_Click() { borrar_casa_desde_ficha(id_casa_ficha.toLongLong(), this); }

// Entries 0, 2 and 4 act here; 1 and 3 return without effect. Entry 2 lists the receipts of the
// property and entry 4 the payments to its owner, both through the preset in g_listados.
void Ficha_Propietario::Menu_Opciones_Click(int indice)
{
    if (id_casa_ficha.isEmpty()) return;
    if (indice == 0) {
        reservas_de_casas().modificar_alquiler_casa(id_casa_ficha);
        return;
    }
    if (indice != 2 && indice != 4) return;
    // Emptied before filling, so that nothing from an earlier listing mixes with this one.
    g_listados.sql_listado.vaciar();
    g_listados.sql_listado.tipo = indice == 2 ? PresetListado::Tipo::RecibosDeCasa
                                              : PresetListado::Tipo::PagosPropietarioDeCasa;
    g_listados.sql_listado.id = id_casa_ficha;
    const QString lista = indice == 2 ? QStringLiteral("Ficha_Listado_Pagos")
                                      : QStringLiteral("Ficha_Listados_Recibos_Propietarios");
    // Nobody took the hand-over: it must not reach the next screen opened.
    if (!abrir_pantalla(lista, this)) g_listados.sql_listado.vaciar();
}

// --- focus, Enter and clicks on pictures -------------------------------------------------------

bool Ficha_Propietario::eventFilter(QObject* objeto, QEvent* e)
{
    // A press on the tab's background closes the price box. The event is not consumed and still
    // reaches the base class.
    if (objeto == Frame_Tarifas && e->type() == QEvent::MouseButtonPress) Text_Temporada->hide();
    if (objeto == Combo_Poblacion && e->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Opening its own list moves the focus into the list: the combo stays.
        const QWidget* ahora = QApplication::focusWidget();
        const QWidget* lista = Combo_Poblacion->view();
        // A null focus widget means that nothing in the application has the focus, which also
        // counts as leaving the combo.
        if (!ahora || (ahora != lista && !lista->isAncestorOf(ahora) && !Combo_Poblacion->isAncestorOf(ahora))) {
            Combo_Poblacion->hide();
            Text_Vivienda[1]->show();
        }
    }
    // Null for anything that is not a line edit, so the key handling below is skipped for other
    // widgets.
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja == Text_Temporada && e->type() == QEvent::FocusOut) Text_Temporada->hide();
    if (caja && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (caja == Text_Temporada) {
                Text_Temporada_Enter();
                return true;
            }
            if (caja == Text_Opcion) {
                if (!Command_Guardar->isHidden()) Command_Guardar_Click();
                if (!Command_Modificar->isHidden()) Command_Modificar_Click();
                return true;
            }
            // The position in the owner block, or 11 when the box is not part of it. From box 4
            // Enter moves to 5, from 9 to the first property box, and in 10 it is swallowed with
            // no move.
            const int i =
                int(std::find(Text_Propietario.begin(), Text_Propietario.end(), caja) - Text_Propietario.begin());
            if (i < 11) {
                if (i < 9) Text_Propietario[i + 1]->setFocus();
                else if (i == 9) Text_Vivienda[0]->setFocus();
                return true;
            }
        }
    }
    return Pantalla::eventFilter(objeto, e);
}

namespace {

// The id of an opener's text: a positive whole number, else nothing.
std::optional<qint64> id_de_texto(const QString& texto)
{
    // " 12 " gives 12, while "", "12a", "0", "-3" and a number too large for 64 bits give nothing.
    bool ok = false;
    const qint64 id = texto.trimmed().toLongLong(&ok);
    if (!ok || id <= 0) return std::nullopt;
    return id;
}

// Shows the card modally; once it is closed it is gone, also where no event loop
// ran to delete it.
void mostrar_ficha(Ficha_Propietario& ficha)
{
    // The card may be deleted while the modal loop runs; the QPointer then turns null and the
    // steps after the loop are skipped.
    QPointer<Ficha_Propietario> p = &ficha;
    // Set before the loop starts, because abrir_ficha_de may be called from inside it and relies
    // on this flag to find the open card.
    p->abierta = true;
    ejecutar_modal(*p);
    if (p) {
        p->abierta = false;
        if (!p->isVisible()) delete p.data();
    }
}

// The card of the property `id` (none: no such property).
void abrir_ficha_de(std::optional<qint64> id)
{
    std::optional<Casa> casa;
    try {
        // Read before the card is touched, so a failure or a missing row leaves an open card as it
        // was. The id is captured by value, so the reading function holds its own copy.
        if (id) casa = leer_aparte([i = *id] { return leer_casa(i); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!casa) {
        mensaje(QStringLiteral("Imposible acceder a la ficha de la vivienda."), Botones::Aceptar, Icono::Critico);
        return;
    }
    // existe is asked first, so pantalla is reached here only for a card that already exists. No
    // second modal loop starts: the mostrar_ficha already running still handles the closing.
    if (existe<Ficha_Propietario>() && pantalla<Ficha_Propietario>().abierta) {
        // Called from a screen above the card: the one card is refilled in place.
        pantalla<Ficha_Propietario>().mostrar_casa(*casa);
        return;
    }
    Ficha_Propietario& ficha = pantalla<Ficha_Propietario>();
    ficha.entrar();
    // Filled before mostrar_ficha, which returns only after the card has closed.
    ficha.mostrar_casa(*casa);
    mostrar_ficha(ficha);
}

} // namespace

void ver_ficha_casa(qint64 id)
{
    // Both globals take the id before the lookup and keep it even if no such property is found.
    g_casas.id_casa_seleccionada = QString::number(id);
    g_casas.id_casa_actual = g_casas.id_casa_seleccionada;
    // Zero and negative ids become no id, which skips the read and ends in the message for an
    // unreachable card.
    abrir_ficha_de(id > 0 ? std::optional<qint64>(id) : std::nullopt);
}

void ver_ficha_casa(const QString& id)
{
    g_casas.id_casa_seleccionada = id;
    g_casas.id_casa_actual = id;
    // The literal text id_casa gets its own message, asking to select again. Other unusable text,
    // such as "abc", goes on as no id and gets the general one.
    if (id == QStringLiteral("id_casa")) {
        mensaje(QStringLiteral("No ha sido posible acceder a la ficha de la vivienda, vuelva a seleccionarla."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    abrir_ficha_de(id_de_texto(id));
}

void abrir_ficha_casa_nueva(QWidget*)
{
    Ficha_Propietario& ficha = pantalla<Ficha_Propietario>();
    // No row is read for a new property; the empty card is prepared before the modal loop begins.
    ficha.mostrar_nueva();
    mostrar_ficha(ficha);
}

} // namespace velmora
