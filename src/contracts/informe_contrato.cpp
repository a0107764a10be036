/*
 * Lays out a generated contract as a printed report and shows it in the preview. The overload that
 * takes an id runs the merge of the stored contract and hands its RTF to the other overload, which
 * reduces it to plain text and prints one detail band per line. A database failure leaves both
 * builders as ErrorBD and becomes a message only in the preview function.
 */
#include "contracts/informe_contrato.h"

#include "contracts/contratos_datos.h"
#include "contracts/rtf.h"
#include "core/controles.h"
#include "core/entorno_informes.h"
#include "data/traspasos_contratos.h"

namespace velmora {

Informe Plantilla_Contratos(const QString& rtf)
{
    Informe i(QStringLiteral("Plantilla_Contratos"), QStringLiteral("Contrato"));
    i.fuente = Fuente{QStringLiteral("Times New Roman"), 11};
    i.pagina.margen_izquierdo = 1134;
    i.pagina.margen_derecho = 1134;
    i.pagina.margen_arriba = 1134;
    i.pagina.margen_abajo = 1134;

    Seccion& cabecera = i.cabecera_informe();
    cabecera.nombre = QStringLiteral("Sección4");
    cabecera.alto = 1700;
    cabecera.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("%D"), 0, 0, 5000, 300);
    // The logo ends at 6238 + 3400 = 9638, the same right edge as the text field of the detail
    // band.
    cabecera.imagen(QStringLiteral("Logotipo"), 6238, 0, 3400, 1500);
    i.cabecera_pagina().nombre = QStringLiteral("Sección2");
    i.pie_pagina().nombre = QStringLiteral("Sección3");
    i.pie_informe().nombre = QStringLiteral("Sección5");

    Seccion& det = i.detalle();
    det.nombre = QStringLiteral("Sección1");
    det.alto = 300;
    det.campo(QStringLiteral("Contenido"), QStringLiteral("parrafo"), 0, 0, 9638, 280).que_crece();

    poner_logotipo(i, QStringLiteral("Logotipo"));
    i.datos = parrafos_informe(texto_de_rtf(rtf).split(u'\n'));
    return i;
}

Informe Plantilla_Contratos(qint64 id_contrato)
{
    const std::optional<ContratoCombinado> c = combinar_contrato_guardado(id_contrato);
    // Without a contract the empty text goes through the same layout, so the caller still gets a
    // complete report.
    return Plantilla_Contratos(c ? c->rtf : QString());
}

void ver_Plantilla_Contratos(QWidget* padre)
{
    try {
        preparar_entorno_informes();
        Plantilla_Contratos(g_contratos.id_contrato_generado.toLongLong()).mostrar(padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

} // namespace velmora
