#pragma once
// Word receipt templates as files and data: the template folder, plantillas.ini, the
// seed, creating and deleting a template, the values of a receipt's markers and the
// working copy temp.doc. Shows no message (the entry points in contratos_servicios.h
// and the screens do).

#include "contracts/combinar_recibo_word.h"
#include "contracts/contratos_servicios.h"

#include <QString>

class QWidget;

namespace velmora {

// The path of template `nombre` when it is one of plantillas_word() (matched without
// regard to case), else "": a typed name never becomes a path of its own.
QString ruta_plantilla_listada(const QString& nombre);
// Writes `archivo` under key `quien` of section Plantillas of plantillas.ini (program folder).
void generar_fichero_ini_plantilla(const QString& quien, const QString& archivo);
// The file name of a new template: the title, with ".doc" unless it already ends so.
QString nombre_plantilla_nueva(const QString& titulo);

struct PlantillaCreada {
    enum Estado { Creada, Repetida, Fallo };
    Estado estado = Fallo;
    QString ruta;  // Creada: the new file
    QString error; // Fallo: why (seed missing, folder or copy refused)
};
// A new template named after `titulo`: a copy of the seed in the template folder, which
// is created when missing. An existing template of that name is never replaced.
PlantillaCreada crear_plantilla_word(const QString& titulo);

// The markers' values of client receipt `id_recibo`, client `id_cliente` and property
// `id_casa`, in merge order. Without the receipt there is none; a missing client or
// property, an empty agency table or a Null column leaves its markers. Throws ErrorBD.
ValoresWord valores_recibo_cliente(qint64 id_recibo, qint64 id_casa, qint64 id_cliente);
// The same for owner payment `id_pago` of property `id_casa`.
ValoresWord valores_recibo_propietario(qint64 id_pago, qint64 id_casa);

// temp.doc in the program folder.
QString ruta_temp_doc();

struct ReciboWord {
    enum Estado { Escrito, SinPlantilla, NoRtf, EnUso, Fallo };
    Estado estado = Fallo;
    QString ruta; // the template (SinPlantilla, NoRtf) or temp.doc
    QString error;
};
// Reads template `plantilla` (a listed name) as RTF: one saved in the word processor's own
// format is converted (a copy; the template stays as it is) when LibreOffice is installed,
// `pantalla` waiting meanwhile (see convertir_documento).
ReciboWord leer_plantilla_word(const QString& plantilla, QString* fuente, QWidget* pantalla = nullptr);

// How LibreOffice converts documents: the folder of its profile, made by the first
// conversion and kept for the next ones (empty: the user's cache folder), and how long
// one conversion may take (a loaded machine's first one takes long).
struct ConversionPlantillas {
    QString carpeta_perfil;
    int limite_ms = 180000;
};
extern ConversionPlantillas g_conversion_plantillas;

struct Convertido {
    enum Estado { Hecho, Fallo, FueraDeTiempo };
    Estado estado = Fallo; // Fallo also when LibreOffice is not installed
    QString ruta;          // Hecho: the converted file
};
// Converts the document `ruta` with LibreOffice to `formato` ("rtf", "doc:MS Word 97")
// into `carpeta_salida`. The windows keep repainting under the loading window while
// `pantalla` (may be null) waits disabled; a conversion past the limit is stopped.
Convertido convertir_documento(const QString& ruta, const QString& formato, const QString& carpeta_salida,
                               QWidget* pantalla = nullptr);
// Writes the filled document as temp.doc, whole or not at all.
ReciboWord escribir_temp_doc(const QString& rtf);

} // namespace velmora
