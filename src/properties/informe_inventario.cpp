/*
 * Builds the inventory report of one property and opens its preview. Plantilla_Inventario first
 * lays out the sections and controls, then loads the rows through Command4 and the address through
 * leer_casa. The address label is created empty and filled in by name, so both uses of that name
 * must match. ver_Plantilla_Inventario prepares the report environment before it builds anything.
 */
#include "properties/informe_inventario.h"

#include "properties/casas_datos.h"

#include "core/entorno_informes.h"
#include "core/lectura_aparte.h"
#include "data/traspasos_casas.h"

namespace velmora {

Informe Plantilla_Inventario(qint64 id_casa)
{
    Informe i(QStringLiteral("Plantilla_Inventario"), QStringLiteral("Inventarios"));
    i.fuente = Fuente{QStringLiteral("Verdana"), 9};
    const Fuente epigrafe{QStringLiteral("Verdana"), 9, true, false, true};
    // The bands are 10890 twips wide: narrow side margins keep them on an A4 page.
    i.pagina.margen_izquierdo = 500;
    // 10890 plus two margins of 500 makes 11890 twips, just under the A4 width of about 11906.
    i.pagina.margen_derecho = 500;

    i.cabecera_informe().nombre = QStringLiteral("ReportHeader");
    i.cabecera_pagina().nombre = QStringLiteral("PageHeader");
    i.pie_pagina().nombre = QStringLiteral("PageFooter");
    i.pie_pagina().alto = 360;
    i.pie_informe().nombre = QStringLiteral("ReportFooter");
    i.pie_informe().alto = 360;

    Seccion& det = i.detalle();
    det.nombre = QStringLiteral("Sección1");
    det.alto = 5955;
    det.etiqueta(QStringLiteral("Etiqueta_Titulo"), QStringLiteral("INVENTARIO"), 75, 0, 10815, 345).centrado().fuente =
        epigrafe;
    det.etiqueta(QStringLiteral("Etiqueta_Fecha"), QStringLiteral("%D"), 7200, 435, 3690, 240).a_la_derecha();
    det.etiqueta(QStringLiteral("etiqueta_vivienda"), QString(), 75, 1305, 10770, 285).centrado();
    struct Bloque {
        const char* titulo;
        const char* columna;
        int x, y;
    };
    static const Bloque bloques[] = {
        {"Electrodomesticos:", "electrodomesticos", 285, 1965},
        {"Mobiliario:", "mobiliario", 300, 2775},
        {"Observaciones:", "observaciones", 315, 3555},
    };
    // Each block is a heading with its field 315 lower and 15 to the right. Mobiliario has its
    // heading at 2775 and its field at 3090, which ends at 3420, before the next heading at 3555.
    for (const Bloque& b : bloques) {
        det.etiqueta(QStringLiteral("Etiqueta_") + QLatin1String(b.columna), QString::fromUtf8(b.titulo), b.x, b.y,
                     1995, 300)
            .fuente = epigrafe;
        det.campo(QLatin1String(b.columna), QLatin1String(b.columna), b.x + 15, b.y + 315, 10575, 330).que_crece();
    }
    det.etiqueta(QStringLiteral("Etiqueta_Firma"), QStringLiteral("Firma Conforme:"), 345, 4770, 1995, 300).fuente =
        epigrafe;

    i.datos = Command4(id_casa);
    const std::optional<Casa> casa = leer_aparte([id_casa] { return leer_casa(id_casa); });
    // When the property is not found, the label keeps only its fixed words.
    i.poner_texto(QStringLiteral("etiqueta_vivienda"),
                  QStringLiteral("Vivienda sita en:") + (casa ? casa->direccion_casa : QString()));
    return i;
}

void ver_Plantilla_Inventario(QWidget* padre)
{
    preparar_entorno_informes();
    Plantilla_Inventario(g_casas.id_casa_inventario.toLongLong()).mostrar(padre);
}

} // namespace velmora
