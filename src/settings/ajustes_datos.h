#pragma once
// Company data, general settings (colours of the HTML pages, currency, tax label,
// decimals, receipts or invoices), the logo and company pictures, and network
// mode (red.txt). Every function throws ErrorBD and shows no message.

#include "data/base_datos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace velmora {

// A write that left columns out because their values did not fit them.
class ErrorColumnas : public ErrorBD {
public:
    explicit ErrorColumnas(const QStringList& columnas);
    QStringList columnas;
};
// Throws ErrorColumnas when the write refused any column.
void exigir_columnas(const ResultadoEscritura& r);

// --- company data (the one row of configuracion_general) --------------------------
// The eleven columns in the screen's field order: nombre, direccion, poblacion,
// provincia, cp, nif, telefono, telefono1, fax, e-mail, web.
const std::array<QString, 11>& columnas_empresa();
using DatosEmpresa = std::array<QString, 11>;
// The stored values (Null as ""); nothing when the table is empty.
std::optional<DatosEmpresa> leer_datos_empresa();
// Writes the eleven columns into the first row, adding it when there is none.
// A value that does not fit throws ErrorColumnas and writes nothing.
void guardar_datos_empresa(const DatosEmpresa& datos);

// --- currency, tax label and decimals --------------------------------------------------
struct Moneda {
    QString simbolo;
    QString impuesto;                // "" when Null
    std::optional<qint64> decimales; // Null or not a number: nothing
};
std::optional<Moneda> leer_moneda();

// --- receipts or invoices (config.ini [Configuracion_Recibos] of the data folder) ------
struct ConfigRecibos {
    bool recibos = true; // Recibos "True": receipts; "False": invoices
    QString serie;
    QString n_fac = QStringLiteral("1"); // first invoice number as typed
};
// Throws ErrorBD with the cause when config.ini is there but cannot be read.
ConfigRecibos leer_config_recibos_ajustes();

// What "Guardar Configuración" stores.
struct ConfiguracionGeneral {
    QString simbolo;
    QString impuesto;
    QString decimales; // the decimals box: "+,00" stores 0, any other text 1
    ConfigRecibos recibos;
    // What the screen showed of config.ini: only the keys whose value differs from it are
    // written. Nothing: every key.
    std::optional<ConfigRecibos> mostrados;
};
enum class ResultadoConfiguracion { Guardada, NumeroFacturaNoNumerico, NumeroFacturaFueraDeLimites };
// The most digits of a first invoice number, leading zeros aside.
constexpr int CIFRAS_NUMERO_FACTURA = 18;
// The first invoice number is a whole number from 1 (digits alone), or empty while
// receipts are issued: the payment screen proposes it for any invoice.
ResultadoConfiguracion comprobar_numero_factura(const ConfigRecibos& r);
// Checks the first invoice number first, then writes the row and the keys of config.ini
// the user changed as one change: both take the new values, or neither does and ErrorBD says why. Nothing is
// written when the check fails.
ResultadoConfiguracion guardar_configuracion_general(const ConfiguracionGeneral& c);

// --- colours of the HTML pages (colores.ini of the program folder) ----------------------
struct ColoresHtml {
    long titulo = 0;
    long letra_datos = 0;
    long letras = 0;
    long bordes = 12961735;
    long tabla = 16055035;
};
// Stored colours; a missing key or one that is not a colour number gives its default.
ColoresHtml leer_colores_ajustes();
// The keys of the colours that differ from `mostrados` (what the screen showed; nothing:
// all five) in one write of colores.ini, or none of them: ErrorBD then says why.
void guardar_colores(const ColoresHtml& c, const std::optional<ColoresHtml>& mostrados = {});

// --- pictures -------------------------------------------------------------------------
// Copies a chosen picture to `nombre` ("logotipo.jpg", "empresa.jpg") in the program
// folder and, in network mode, in the data folder too, each through a temporary file
// and a rename. Choosing the file already in place leaves it as it is.
void copiar_imagen(const QString& origen, const QString& nombre);
// A chosen picture path is accepted when it ends in ".jpg" (any case).
bool es_imagen_jpg(const QString& ruta);

// --- network mode (red.txt in the program folder) ---------------------------------------
// A chosen database file is accepted when it ends in ".db" (any case).
bool es_base_datos(const QString& ruta);
// The data folder of a shared database: its path up to and including the '/' that
// opens the last folder named "database" (any case) of its folder part; "" when
// there is none (or the path cannot be written into red.txt).
QString carpeta_datos_de(const QString& ruta_base);
// Writes red.txt: the database path and its data folder, quoted, one a line.
void escribir_fichero_red(const QString& ruta_base, const QString& carpeta);
// Deletes red.txt (a missing file is no error); throws when it is still there.
void borrar_fichero_red();

} // namespace velmora
