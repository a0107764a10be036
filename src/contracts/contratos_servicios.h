#pragma once
// Entry points of Contracts for the other subsystems.
//
// This subsystem owns the tables contratos and modelo_contratos: the others read them
// only through the functions below, never with their own queries. It also owns the
// Word receipt templates (Plantillas/*.doc in the data folder, the seed ejemplo.doc,
// plantillas.ini in the program folder) and their merge into temp.doc.

#include <QString>
#include <QStringList>
#include <functional>

class QProgressBar;
class QTextDocument;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_contratos();

// What this subsystem asks of the receipts' subsystems, which stand above it (their
// screens print through its Word templates) and hand it in when they register their
// screens: the join of their receipts table, "left join <table> <alias> on <alias>.id =
// <columna_id>", as recibo_cliente_unido_sql and recibo_propietario_unido_sql give it.
using UnionRecibo = std::function<QString(const QString& alias, const QString& columna_id)>;
void registrar_union_recibo_cliente(UnionRecibo unir);
void registrar_union_recibo_propietario(UnionRecibo unir);
const UnionRecibo& union_recibo_cliente();
const UnionRecibo& union_recibo_propietario();

// How many contracts were generated for the property `id_casa`. Throws ErrorBD.
int contratos_de_casa(qint64 id_casa);

// Replaces `documento` with RTF source (a help document named .doc); text that is not
// RTF goes in as plain text.
void leer_documento_rtf(const QString& rtf, QTextDocument& documento);

// --- Word receipt templates -------------------------------------------------------------
// "Plantilla Predeterminada": the built-in printed receipt, wherever a template is chosen.
QString plantilla_predeterminada();
// True for "Plantilla Predeterminada" and for an empty name (a receipt stored without one).
bool es_plantilla_predeterminada(const QString& nombre);
// The template files (Plantillas/*.doc of the data folder), by name; none without the folder.
QStringList plantillas_word();
// The default template of "Clientes" or "Propietarios" in plantillas.ini of the program
// folder, "Plantilla Predeterminada" when the file or the key is missing. The file named
// is not checked.
QString leer_plantilla_predeterminada(const QString& quien);
// At start-up: the seed ejemplo.doc beside the program is copied into the data folder
// when that has none (network mode); an existing one is never replaced.
void instalar_plantilla_ejemplo();

// Fills template `plantilla` (a file name of plantillas_word()) with the client receipt
// `id_recibo`, its client `id_cliente`, the property `id_casa` and the agency, writes it
// as temp.doc in the program folder and hands it to the word processor. `barra` (may be
// null) shows the progress and is hidden at the end. A template saved in Word's own format
// is read through LibreOffice when installed. A name that is no listed template, a template
// that is no RTF document and cannot be converted, temp.doc held open by the word processor or a
// failed write are reported here. True when the document was shown.
bool crear_recibo_word(const QString& plantilla, qint64 id_recibo, qint64 id_casa, qint64 id_cliente,
                       QProgressBar* barra);
// The same for the owner payment `id_pago` (recibos_propietarios) of property `id_casa`.
bool crear_recibo_propietario_word(const QString& plantilla, qint64 id_pago, qint64 id_casa, QProgressBar* barra);

} // namespace velmora
