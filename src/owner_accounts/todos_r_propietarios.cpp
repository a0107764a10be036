#include "owner_accounts/todos_r_propietarios.h"

#include "core/entorno_informes.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

namespace {

struct FilaImporte {
    const char* etiqueta;
    const char* texto;
    const char* campo;
    const char* columna;
    const char* simbolo;
    int arriba;
    bool negrita;
};

const FilaImporte filas_importe[] = {
    {"Etiqueta5", "Importe Alquiler:", "Texto3", "importe", "Simbolo1", 4380, true},
    {"Etiqueta9", "Pago Luz:", "Texto5", "pago_adicional", "Simbolo2", 4665, false},
    {"Etiqueta10", "Pago Agua:", "Texto6", "pago_adicional1", "Simbolo3", 4965, false},
    {"Etiqueta11", "Otros Pagos:", "Texto7", "pago_adicional2", "Simbolo4", 5265, false},
    {"honorarios", "Honorarios:", "comision", "comision", "Simbolo5", 5550, false},
    {"texto_fianza", "Fianza:", "fianza", "fianza", "Simbolo6", 5865, false},
    {"Etiqueta12", "Importe Total:", "Texto8", "total", "Simbolo7", 6210, true},
};

} // namespace

Informe declarar_Todos_R_Propietarios(const Consulta& filas, const QString& empresa, const QString& simbolo)
{
    Informe i(QStringLiteral("Todos_R_Propietarios"), QStringLiteral("Todos los Recibos a Propietarios"));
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
    const Fuente verdana_negrita{QStringLiteral("Verdana"), 9.75, true};
    const Fuente cursiva{QStringLiteral("Verdana"), 8.25, false, true};
    const Fuente arial{QStringLiteral("Arial"), 8.25};
    const QColor gris(224, 224, 224);

    Seccion& d = i.detalle();
    d.nombre = QStringLiteral("Sección1");
    d.alto = 14325;
    d.imagen(QStringLiteral("Image1"), 5250, 75, 3975, 1695).a_tamano_propio();
    d.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Fecha:"), 780, 1485, 705, 270).fuente = verdana;
    d.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("%d"), 1500, 1485, 1440, 240).fuente = verdana;
    d.rectangulo(QStringLiteral("Forma1"), 45, 2145, 8955, 2040).borde(Qt::black);
    d.etiqueta(QStringLiteral("Etiqueta3"), QStringLiteral("Recibi de:"), 120, 2175, 1290, 255).fuente = verdana_negrita;
    d.etiqueta(QStringLiteral("Nombre_Empresa"), empresa, 1200, 2160, 6855, 270).fuente = verdana;
    d.etiqueta(QStringLiteral("Etiqueta4"), QStringLiteral("En Concepto de:"), 120, 2505, 1980, 285).fuente =
        verdana_negrita;
    d.etiqueta(QStringLiteral("Etiqueta8"), QStringLiteral("Alquiler en vivienda sita en la calle:"), 120, 2760, 3600, 270)
        .fuente = verdana;
    d.campo(QStringLiteral("Texto4"), QStringLiteral("direccion_casa"), 3645, 2760, 5115, 285).fuente = verdana;
    d.etiqueta(QStringLiteral("Etiqueta13"), QStringLiteral("Mes del Pago:"), 120, 3045, 1455, 285).fuente = verdana;
    d.campo(QStringLiteral("Texto9"), QStringLiteral("mes"), 1590, 3045, 1380, 285).centrado().relleno(gris).fuente =
        verdana;
    d.etiqueta(QStringLiteral("Etiqueta14"), QStringLiteral("Año:"), 3105, 3045, 600, 285).fuente = verdana;
    d.campo(QStringLiteral("Texto10"), QStringLiteral("año"), 3765, 3045, 705, 285).centrado().relleno(gris).fuente =
        verdana;
    d.etiqueta(QStringLiteral("Etiqueta7"), QStringLiteral("Pagos Adicionales:"), 105, 3345, 2340, 225).fuente =
        verdana_negrita;
    d.campo(QStringLiteral("Texto2"), QStringLiteral("concepto"), 105, 3570, 8715, 270).que_crece().fuente = verdana;
    d.etiqueta(QStringLiteral("Etiqueta15"), QStringLiteral("Forma de Pago:"), 60, 4275, 1605, 225).fuente = cursiva;
    d.campo(QStringLiteral("Texto1"), QStringLiteral("forma_pago"), 1695, 4275, 3855, 255).fuente = arial;
    d.etiqueta(QStringLiteral("text_banco"), QStringLiteral("Banco:"), 75, 4515, 1605, 225).fuente = cursiva;
    d.campo(QStringLiteral("Texto11"), QStringLiteral("banco"), 1695, 4530, 3855, 255).fuente = arial;
    d.etiqueta(QStringLiteral("text_numero_cuenta"), QStringLiteral("Nº Cuenta:"), 75, 4755, 1605, 225).fuente = cursiva;
    d.campo(QStringLiteral("Texto12"), QStringLiteral("numero_cuenta"), 1680, 4755, 3855, 255).fuente = arial;
    d.etiqueta(QStringLiteral("Etiqueta6"), QStringLiteral("Firma Conforme:"), 135, 5220, 1875, 270)
        .letra(QStringLiteral("Verdana"), 9.75)
        .subrayada();
    d.linea(QStringLiteral("Línea1"), 180, 6510, 2475);

    const QString moneda = simbolo.isEmpty() ? QStringLiteral("€") : simbolo;
    for (const FilaImporte& f : filas_importe) {
        Control& e = d.etiqueta(QLatin1String(f.etiqueta), QString::fromUtf8(f.texto), 5625, f.arriba, 1905, 300)
                         .a_la_derecha();
        e.fuente = verdana;
        if (f.negrita) e.negrita();
        const bool total = qstrcmp(f.columna, "total") == 0;
        d.campo(QLatin1String(f.campo), QLatin1String(f.columna), 7560, f.arriba, total ? 1185 : 1170, 285)
            .a_la_derecha()
            .con_formato(QStringLiteral("#.##0,00"))
            .fuente = verdana;
        d.etiqueta(QLatin1String(f.simbolo), moneda, 8805, f.arriba, 465, 285).fuente = verdana;
    }
    d.linea(QStringLiteral("Línea2"), 30, 14325, 675).color_borde = Qt::white;

    poner_logotipo(i, QStringLiteral("Image1"));
    i.datos = filas;
    return i;
}

Informe Todos_R_Propietarios(const QString& mes, const QString& anio)
{
    preparar_entorno_informes();
    const Consulta filas = Command13(mes, anio);
    const auto empresa = empresa_informes();
    return declarar_Todos_R_Propietarios(filas, empresa ? empresa->nombre : QString(), simbolo_configurado());
}

void ver_Todos_R_Propietarios(const QString& mes, const QString& anio, QWidget* padre)
{
    Todos_R_Propietarios(mes, anio).mostrar(padre);
}

} // namespace velmora
