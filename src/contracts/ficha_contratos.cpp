/*
 * Runs the window where a property and a contract template are chosen and a contract is generated.
 * Choices are checked against the database and put in the shared globals g_casas, g_contratos and
 * g_clientes, where the generate step picks up the rental and the client. That step resolves both
 * lists again before it saves, so elegir_casa has to succeed before the two ids are read. cargar
 * fills the lists, and activar takes over a property chosen in the picker window.
 */
#include "contracts/ficha_contratos.h"

#include "bookings/reservas_servicios.h"
#include "contracts/contratos_datos.h"
#include "contracts/documento_contrato.h"
#include "contracts/listas_contratos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_contratos.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {

const QString NO_CASA = QStringLiteral("La vivienda no existe, seleccione una de la lista desplegable");
const QString NO_PLANTILLA = QStringLiteral("No se ha encontrado el contrato, seleccione uno de la lista desplegable");

} // namespace

Ficha_Contratos::Ficha_Contratos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Contratos"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 8100, 2550);
    const ListasContrato l = crear_listas_contrato(c, QStringLiteral("Generar Contratos"));
    Label_Titulo = l.Label_Titulo;
    Label_Contratos = l.Label_Contratos;
    Combo_Casas = l.Combo_Casas;
    Picture_Buscar = l.Picture_Buscar;
    Label1 = l.Label1;
    Combo_Contratos = l.Combo_Contratos;
    Command_Generar_Contrato = crear_boton(c, QStringLiteral("Command_Generar_Contrato"),
                                           QStringLiteral("Generar Contrato"), 1500, 1830, 5700, 450);
    poner_negrita(Command_Generar_Contrato);

    al_escoger(Combo_Casas, this, [this] { Combo_Casas_Click(); });
    al_escoger(Combo_Contratos, this, [this] { Combo_Contratos_Click(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { Picture_Buscar_Click(); });
    connect(Command_Generar_Contrato, &QPushButton::clicked, this, [this] { Command_Generar_Contrato_Click(); });
}

void Ficha_Contratos::cargar()
{
    pintar_control(Command_Generar_Contrato, g_paleta.color_resalte);
    rellenar_combo_casas_por_direccion(Combo_Casas);
    Combo_Casas->setCurrentIndex(-1);
    rellenar_combo_plantillas_contrato(Combo_Contratos);
    // Undoes the disabling that a template not found leaves behind.
    Command_Generar_Contrato->setEnabled(true);
}

void Ficha_Contratos::activar()
{
    // The picker's choice, taken once: a picker closed later without a choice must not
    // bring it back over what the user chose since.
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // Id and address are taken before the two globals are emptied, and they are emptied before
    // elegir_casa, which may show a message: another activation meanwhile finds nothing to take.
    const qint64 id = casa_preseleccionada();
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    g_casas.direccion_casa_preseleccionada.clear();
    g_casas.id_casa_preseleccionada.clear();
    // The entry is selected by id, so of two properties with the same address the right one counts
    // in id_elegido. An id not in the list leaves the selection alone and only the text is set.
    const int i = Combo_Casas->findData(id);
    if (i >= 0) Combo_Casas->setCurrentIndex(i);
    Combo_Casas->setEditText(direccion);
    elegir_casa(id);
}

// Checks the property and makes it the current one. The two nested optionals answer two questions:
// the outer is empty when the property does not exist, the inner when it exists but has no current
// rental. On failure it shows the message itself, answers false and leaves the globals as they
// were.
bool Ficha_Contratos::elegir_casa(qint64 id)
{
    try {
        // The property and its current rental are read beside the windows.
        const auto leida = leer_aparte([id]() -> std::optional<std::optional<AlquilerCasa>> {
            if (id <= 0 || !existe_casa(id)) return std::nullopt;
            return alquiler_actual_casa(id);
        });
        if (!leida) {
            mensaje(NO_CASA, Botones::Aceptar, Icono::Critico);
            return false;
        }
        const std::optional<AlquilerCasa>& a = *leida;
        g_casas.id_casa_combo = QString::number(id);
        // Without a rental both ids become 0, which replaces those of the property chosen before;
        // otherwise a new contract would be stored with another property's client.
        g_contratos.id_alquiler_contrato = a ? QString::number(a->id) : QStringLiteral("0");
        g_clientes.id_cliente_actual = a ? QString::number(a->id_cliente) : QStringLiteral("0");
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    return true;
}

void Ficha_Contratos::Combo_Casas_Click() { elegir_casa(id_elegido(Combo_Casas)); }

void Ficha_Contratos::Combo_Contratos_Click()
{
    try {
        const qint64 id = id_elegido(Combo_Contratos);
        // An id of 0 means text that matches no entry, and skips the read. The button is then
        // disabled, and choosing an existing template enables it again.
        if (id <= 0 || !leer_aparte([id] { return leer_plantilla(id); })) {
            mensaje(NO_PLANTILLA, Botones::Aceptar, Icono::Critico);
            Command_Generar_Contrato->setEnabled(false);
            return;
        }
        g_contratos.id_contrato_actual = QString::number(id);
        Command_Generar_Contrato->setEnabled(true);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Contratos::Command_Generar_Contrato_Click()
{
    if (Combo_Casas->currentText().isEmpty() || Combo_Contratos->currentText().isEmpty()) {
        mensaje(QStringLiteral("Para generar un contrato debe indicar la vivienda y el modelo del contrato."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    // What is stored is what the two lists show now, not an earlier choice.
    Contrato k;
    QString nombre_plantilla;
    try {
        k.id_casa = id_elegido(Combo_Casas);
        // Refreshes the rental and client globals for the property now shown, so it must run
        // before they are read below; on false it has already shown its message.
        if (!elegir_casa(k.id_casa)) return;
        k.id_contrato = id_elegido(Combo_Contratos);
        const qint64 id_plantilla = k.id_contrato;
        const std::optional<Plantilla> p =
            id_plantilla > 0 ? leer_aparte([id_plantilla] { return leer_plantilla(id_plantilla); }) : std::nullopt;
        if (!p) {
            mensaje(NO_PLANTILLA, Botones::Aceptar, Icono::Critico);
            Command_Generar_Contrato->setEnabled(false);
            return;
        }
        // Taken from the stored row, as it becomes part of the document's file name.
        nombre_plantilla = p->nombre;
        g_contratos.id_contrato_actual = QString::number(k.id_contrato);
        k.id_alquiler = g_contratos.id_alquiler_contrato.toLongLong();
        k.id_cliente = g_clientes.id_cliente_actual.toLongLong();
        // The document goes with the row: a contract is never listed without its file.
        const ContratoGuardado g = guardar_contrato_con_documento(k, nombre_plantilla);
        if (g.id == 0) {
            avisar_documento_no_escrito(g.documento);
            return;
        }
        g_contratos.id_contrato_generado = QString::number(g.id);
    } catch (const ErrorBD&) {
        mensaje(QStringLiteral("Ocurrió un error al generar el contrato. Compruebe que el contrato exista desde "
                               "Contratos -> Listados."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    // Yes writes the document again from current data, replacing a file that the save found and
    // left alone; No keeps that file as it is.
    if (mensaje(QStringLiteral("El contrato ha sido generado, ¿Desea Visualizarlo?"), Botones::SiNo) == Respuesta::Si)
        generar_documento_contrato(g_contratos.id_contrato_generado, nombre_plantilla);
}

void Ficha_Contratos::Picture_Buscar_Click()
{
    // The picker hands its choice back through direccion_casa_preseleccionada, which
    // the activate step takes once the picker goes.
    abrir_ficha_buscar(this);
}

} // namespace velmora
