#pragma once
// Contracts and contract templates: the rows of contratos and modelo_contratos, the
// contract list and what a contract's merge reads. Every function throws ErrorBD and
// shows no message.

#include "contracts/combinar_contrato.h"
#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace velmora {

// --- contract templates (modelo_contratos) --------------------------------------------

struct Plantilla {
    qint64 id = 0;
    QString nombre;
    QString contenido; // RTF
};
struct NombrePlantilla {
    qint64 id = 0;
    QString nombre;
};

// Every template's id and name, in the table's order.
QVector<NombrePlantilla> nombres_plantillas();
std::optional<Plantilla> leer_plantilla(qint64 id);
// The first template of that name, compared as the database compares names (case blind).
std::optional<Plantilla> buscar_plantilla(const QString& nombre);

enum class ResultadoCrearPlantilla { Creada, NombreRepetido };
// Adds a template with the name exactly as typed; refused when the name exists. The
// check and the insert run in one transaction. `id` takes the new row's id.
ResultadoCrearPlantilla crear_plantilla(const QString& nombre, const QString& contenido, qint64* id = nullptr);
// Replaces the template's content; false when the template does not exist.
bool modificar_plantilla(qint64 id, const QString& contenido);
// Deletes the template and every contract made from it, in one transaction. Gives the
// number of contracts deleted; -1 when the template did not exist (nothing deleted).
int eliminar_plantilla(qint64 id);

// --- contracts (contratos) -------------------------------------------------------------

struct Contrato {
    qint64 id = 0;
    qint64 id_casa = 0;
    qint64 id_cliente = 0;  // 0: the property had no current rental
    qint64 id_alquiler = 0; // 0: none
    qint64 id_contrato = 0; // the template (modelo_contratos.id)
};

std::optional<Contrato> leer_contrato(qint64 id);
// Stores a new contract (its four ids); gives its id, taken from the insert. `antes`,
// when given, runs inside the insert's transaction with the new id, before the commit;
// when it answers false nothing is stored and the answer is 0.
qint64 guardar_contrato(const Contrato& c, const std::function<bool(qint64 id)>& antes = {});
// Gives contract `id` the template `id_plantilla`; false when the contract does not exist.
bool reasignar_contrato(qint64 id, qint64 id_plantilla);
// False when the contract did not exist.
bool eliminar_contrato(qint64 id);

// --- the contract list ------------------------------------------------------------------

// Columns of the list, in this order: id, referencia, the owner's first name, the
// property's address, the client ("nombre apellidos"; "No Encontrado" when the client
// row is missing), the client's telephone (likewise), the template's name, id_casa,
// id_cliente. Every contract, or those of property `id_casa` (0: all; -1: none, for an
// address that is no property's), in id order.
namespace columna_contrato {
enum Columna { ID, REFERENCIA, PROPIETARIO, DIRECCION, CLIENTE, TELEFONO, PLANTILLA, ID_CASA, ID_CLIENTE };
}
ConsultaLista consulta_contratos(qint64 id_casa);

// --- what a contract's merge reads ------------------------------------------------------

// The rows contract `id` names: its property with the owner, the client, the rental, and
// the agency (the first row of configuracion_general). A row that is missing (an id of
// 0 included, or the contract itself) is nothing; a Null column is nothing.
FuentesContrato fuentes_contrato(qint64 id);
// Contract `id` merged: its template's RTF with the markers filled in (empty when the
// template is missing); nothing when the contract does not exist.
struct ContratoCombinado {
    Contrato contrato;
    bool con_casa = false; // its property exists
    QString rtf;
};
std::optional<ContratoCombinado> combinar_contrato_guardado(qint64 id);

// The paragraphs of a contract as report rows, one per paragraph, in the column "parrafo".
Consulta parrafos_informe(const QStringList& parrafos);

} // namespace velmora
