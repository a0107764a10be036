#include "client_receipts/todos_r_clientes.h"

#include "core/controles.h"
#include "core/entorno_informes.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

namespace {

const QString FORMATO_IMPORTE = QStringLiteral("#.##0,00");

struct FilaImporte {
    const char* etiqueta;
    const char* texto;
    const char* campo;
    const char* columna;
    const char* simbolo;
    int arriba_etiqueta;
    int arriba;   // of the amount and its symbol
};

const FilaImporte filas_importe[] = {
    {"Etiqueta5", "Importe Alquiler:", "Texto3", "importe", "Simbolo1", 4515, 4515},
    {"Etiqueta9", "Pago Luz:", "Texto5", "pago_adicional", "Simbolo2", 4830, 4815},
    {"Etiqueta10", "Pago Agua:", "Texto6", "pago_adicional1", "Simbolo3", 5115, 5115},
    {"Etiqueta11", "Otros Pagos:", "Texto7", "pago_adicional2", "Simbolo4", 5415, 5415},
    {"Honorarios", "Honorarios:", "Pago_Comision", "comision", "Simbolo5", 5715, 5715},
    {"Fianza", "Fianza:", "Pago_Fianza", "fianza", "Simbolo6", 6015, 6015},
    {"Etiqueta12", "Importe Total:", "Texto8", "total", "Simbolo7", 6315, 6315},
};

} // namespace

Informe declarar_Todos_R_Clientes(const Consulta& recibos, const QString& simbolo, bool ocultar_honorarios_fianza)
{
    Informe i(QStringLiteral("Todos_R_Clientes"), QStringLiteral("Recibos"));
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};
    i.pagina.margen_izquierdo = 1000;
    i.pagina.margen_derecho = 1000;
    i.pagina.margen_arriba = 500;
    i.pagina.margen_abajo = 1440;
    i.cabecera_informe().nombre = QStringLiteral("Sección4");
    i.cabecera_pagina().nombre = QStringLiteral("Sección2");
    i.pie_pagina().nombre = QStringLiteral("Sección3");
    i.pie_informe().nombre = QStringLiteral("Sección5");
    i.pie_informe().alto = 360;
    const Fuente verdana{QStringLiteral("Verdana"), 9.75};
    const Fuente negrita{QStringLiteral("Verdana"), 9.75, true};

    Seccion& det = i.detalle();
    det.nombre = QStringLiteral("Sección1");
    det.alto = 14250;
    det.imagen(QStringLiteral("Image1"), 5295, 75, 3975, 1695).a_tamano_propio();
    det.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Fecha:"), 480, 1530, 705, 270).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("%d"), 1200, 1530, 1440, 240).fuente = verdana;
    det.rectangulo(QStringLiteral("Forma1"), 210, 2295, 8955, 2115).borde(Qt::black);
    det.etiqueta(QStringLiteral("Etiqueta3"), QStringLiteral("Recibi de:"), 285, 2325, 1290, 255).fuente = negrita;
    det.campo(QStringLiteral("Texto1"), QStringLiteral("nombre"), 1365, 2310, 6855, 270).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta4"), QStringLiteral("En Concepto de:"), 285, 2610, 1980, 285).fuente = negrita;
    det.etiqueta(QStringLiteral("Etiqueta8"), QStringLiteral("Alquiler en vivienda sita en la calle:"), 285, 2865, 3600, 270)
        .fuente = verdana;
    det.campo(QStringLiteral("Texto4"), QStringLiteral("direccion_casa"), 3810, 2865, 5115, 285).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta13"), QStringLiteral("Mes del Pago:"), 285, 3150, 1455, 285).fuente = verdana;
    det.campo(QStringLiteral("Texto9"), QStringLiteral("mes"), 1755, 3150, 1380, 285)
        .centrado()
        .relleno(QColor(224, 224, 224))
        .fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta14"), QStringLiteral("Año:"), 3270, 3150, 600, 285).fuente = verdana;
    det.campo(QStringLiteral("Texto10"), QStringLiteral("año"), 3930, 3150, 705, 285)
        .centrado()
        .relleno(QColor(224, 224, 224))
        .fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta7"), QStringLiteral("Pagos Adicionales:"), 270, 3450, 2340, 225).fuente = negrita;
    det.campo(QStringLiteral("Texto2"), QStringLiteral("concepto"), 270, 3675, 8715, 270).que_crece().fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta6"), QStringLiteral("Firma Conforme:"), 285, 4500, 1875, 270)
        .letra(QStringLiteral("Verdana"), 9.75)
        .subrayada();
    det.linea(QStringLiteral("Línea1"), 345, 6570, 2475);
    det.linea(QStringLiteral("Línea2"), 105, 14220, 1110, 30).color_borde = Qt::white;

    const QString moneda = simbolo.isEmpty() ? QStringLiteral("€") : simbolo;
    for (const FilaImporte& f : filas_importe) {
        const bool extremo = qstrcmp(f.columna, "importe") == 0 || qstrcmp(f.columna, "total") == 0;
        Control& e = det.etiqueta(QLatin1String(f.etiqueta), QString::fromUtf8(f.texto), extremo ? 5775 : 5790,
                                  f.arriba_etiqueta, 1905, qstrcmp(f.columna, "importe") == 0 ? 300 : 285)
                         .a_la_derecha();
        e.fuente = extremo ? negrita : verdana;
        det.campo(QLatin1String(f.campo), QLatin1String(f.columna), 7710, f.arriba, 1170, 285)
            .a_la_derecha()
            .con_formato(FORMATO_IMPORTE)
            .fuente = verdana;
        det.etiqueta(QLatin1String(f.simbolo), moneda, 8940, f.arriba, 450, 285).fuente = verdana;
    }
    if (ocultar_honorarios_fianza)
        for (const char* n : {"Honorarios", "Pago_Comision", "Simbolo5", "Fianza", "Pago_Fianza", "Simbolo6"})
            i.poner_visible(QLatin1String(n), false);
    poner_logotipo(i, QStringLiteral("Image1"));
    i.datos = recibos;
    return i;
}

Informe Todos_R_Clientes(const QString& mes, const QString& anio)
{
    const auto e = empresa_informes();
    return declarar_Todos_R_Clientes(Command12(mes, anio), e ? e->simbolo : QString());
}

void ver_Todos_R_Clientes(const QString& mes, const QString& anio, QWidget* padre)
{
    try {
        preparar_entorno_informes();
        Todos_R_Clientes(mes, anio).mostrar(padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

} // namespace velmora
