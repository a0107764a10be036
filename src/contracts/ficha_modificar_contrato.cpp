/*
 * Gives one recorded contract another template or deletes it, always working on the id that
 * preparar stored and not on the property combo. abrir_modificar_contrato calls preparar first and
 * shows the screen afterwards, so the handlers find the contract already set. A new template is
 * checked, then written to the contract, and only after that is its document offered. A database
 * error ends the handler with its message and leaves the screen open.
 */
#include "contracts/ficha_modificar_contrato.h"

#include "contracts/contratos_datos.h"
#include "contracts/documento_contrato.h"
#include "contracts/listas_contratos.h"
#include "core/controles.h"
#include "core/trabajo_aparte.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_contratos.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

Ficha_Modificar_Contrato::Ficha_Modificar_Contrato(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Modificar_Contrato"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 8100, 2550);
    const ListasContrato l = crear_listas_contrato(c, QStringLiteral("Modificar Contratos"));
    Label_Titulo = l.Label_Titulo;
    Label_Contratos = l.Label_Contratos;
    Combo_Casas = l.Combo_Casas;
    Picture_Buscar = l.Picture_Buscar;
    Label1 = l.Label1;
    Combo_Contratos = l.Combo_Contratos;
    Command_Modificar_Contrato = crear_boton(c, QStringLiteral("Command_Modificar_Contrato"),
                                             QStringLiteral("Modificar Contrato"), 1500, 1830, 2775, 450);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 4425, 1830, 2775,
                                   450);
    poner_negrita(Command_Modificar_Contrato);
    poner_negrita(Command_Eliminar);
    // There is nothing to delete until preparar has set a contract and enabled the button.
    Command_Eliminar->setEnabled(false);
    connect(Command_Modificar_Contrato, &QPushButton::clicked, this, [this] { Command_Modificar_Contrato_Click(); });
    connect(Command_Eliminar, &QPushButton::clicked, this, [this] { Command_Eliminar_Click(); });
}

void Ficha_Modificar_Contrato::cargar()
{
    pintar_control(Command_Modificar_Contrato, g_paleta.color_resalte);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    rellenar_combo_casas(Combo_Casas);
    rellenar_combo_plantillas_contrato(Combo_Contratos);
}

void Ficha_Modificar_Contrato::preparar(qint64 id_contrato, const QString& direccion, const QString& plantilla)
{
    // Comes before the controls are set, so that nothing done on entering can undo the values
    // below; findText also needs the templates to be loaded by then.
    entrar();
    id_contrato_ = id_contrato;
    g_contratos.id_contrato_actual = QString::number(id_contrato);
    Command_Modificar_Contrato->setEnabled(true);
    Command_Eliminar->setEnabled(true);
    // The address is only shown, with no entry chosen behind it. Combo and search button are then
    // locked, because the contract's property cannot be changed here.
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(direccion);
    Combo_Casas->setEnabled(false);
    Picture_Buscar->setEnabled(false);
    // Without an exact match i is -1: no template is chosen, but the contract's template name is
    // still shown as text.
    const int i = Combo_Contratos->findText(plantilla, Qt::MatchExactly | Qt::MatchCaseSensitive);
    Combo_Contratos->setCurrentIndex(i);
    Combo_Contratos->setEditText(plantilla);
}

void Ficha_Modificar_Contrato::activar()
{
    // The property list is locked on the contract chosen in the list: a property left
    // pending by the list's own picker must not swap that contract for another one.
    g_casas.direccion_casa_preseleccionada.clear();
}

void Ficha_Modificar_Contrato::Command_Modificar_Contrato_Click()
{
    const QString nombre = Combo_Contratos->currentText();
    try {
        const qint64 id_plantilla = id_elegido(Combo_Contratos);
        // The id is tested first, so leer_plantilla is asked only about a positive one. Text that
        // matches no template and a template that can no longer be read both end in the same
        // message, before the contract is touched.
        if (id_plantilla <= 0 || !leer_plantilla(id_plantilla)) {
            mensaje(QStringLiteral("Selecciona una plantilla de la lista desplegable"), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
        if (!reasignar_contrato(id_contrato_, id_plantilla)) return; // deleted meanwhile
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    g_contratos.id_contrato_actual = QString::number(id_contrato_);
    // The new template is already stored when this question appears; answering no skips the
    // document and does not undo the change.
    if (mensaje(QStringLiteral("Se ha asignado la plantilla") + QLatin1Char(' ') + nombre + QLatin1Char(' ')
                    + QStringLiteral("correctamente, ¿Desea Imprimirlo?"),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    g_contratos.id_contrato_generado = g_contratos.id_contrato_actual;
    generar_documento_contrato(g_contratos.id_contrato_generado, nombre);
}

void Ficha_Modificar_Contrato::Command_Eliminar_Click()
{
    if (mensaje(QStringLiteral("¿Realmente desea eliminar el contrato?"), Botones::SiNo) != Respuesta::Si) return;
    // The id is 0 until preparar gives one, and no contract is looked for with 0 or less.
    if (id_contrato_ <= 0) {
        mensaje(QStringLiteral("Imposible eliminar el contrato, debes seleccionarlo anteriormente"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    bool habia = false;
    try {
        // The id is copied into the task, which therefore needs nothing from the screen while it
        // runs. The result tells a contract deleted now from one that was already gone, and the
        // messages below depend on it.
        habia = guardar_aparte([id = id_contrato_] { return eliminar_contrato(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (habia)
        mensaje(QStringLiteral("El contrato ha sido eliminado correctamente."), Botones::Aceptar, Icono::Informacion);
    else
        mensaje(QStringLiteral("El contrato no existe, puede que haya sido eliminado anteriormente."), Botones::Aceptar,
                Icono::Critico);
}

void abrir_modificar_contrato(const QString& id_contrato, const QString& direccion, const QString& plantilla,
                              QWidget* padre)
{
    // Text that is not a number becomes 0, an id that Command_Eliminar_Click refuses. The contract
    // has to be set before the next line, which returns only when the screen closes.
    pantalla<Ficha_Modificar_Contrato>().preparar(id_contrato.toLongLong(), direccion, plantilla);
    mostrar_pantalla<Ficha_Modificar_Contrato>(padre);
}

} // namespace velmora
