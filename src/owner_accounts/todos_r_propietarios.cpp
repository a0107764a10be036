/*
 * Builds the printable receipts for payments to owners as a declared layout with its rows
 * attached. The reading step prepares the report environment, runs the query for the month and
 * year, and fetches the company name and currency symbol. It passes all three to the declaring
 * step, which works from its arguments alone, so the layout can be built from rows obtained in
 * another way. The preview step chains the two and shows the result.
 */
#include "owner_accounts/todos_r_propietarios.h"

#include "core/entorno_informes.h"
#include "core/informe_recibo.h"
#include "core/lectura_aparte.h"
#include "settings/ajustes_servicios.h"

#include <utility>

namespace velmora {

namespace {

struct FilaImporte : FilaImporteRecibo {
    // Bold applies to the caption alone; the amount and the symbol keep the font they were given.
    bool negrita;
};

// The inner braces fill the base FilaImporteRecibo, so their order must follow its members, and
// the last value is negrita. The fourth text is the column that the loop below compares with
// "total".
const FilaImporte filas_importe[] = {
    {{"Etiqueta5", "Importe Alquiler:", "Texto3", "importe", "Simbolo1", 4380, 0}, true},
    {{"Etiqueta9", "Pago Luz:", "Texto5", "pago_adicional", "Simbolo2", 4665, 0}, false},
    {{"Etiqueta10", "Pago Agua:", "Texto6", "pago_adicional1", "Simbolo3", 4965, 0}, false},
    {{"Etiqueta11", "Otros Pagos:", "Texto7", "pago_adicional2", "Simbolo4", 5265, 0}, false},
    {{"honorarios", "Honorarios:", "comision", "comision", "Simbolo5", 5550, 0}, false},
    {{"texto_fianza", "Fianza:", "fianza", "fianza", "Simbolo6", 5865, 0}, false},
    {{"Etiqueta12", "Importe Total:", "Texto8", "total", "Simbolo7", 6210, 0}, true},
};

} // namespace

Informe declarar_Todos_R_Propietarios(const Consulta& filas, const QString& empresa, const QString& simbolo)
{
    Informe i(QStringLiteral("Todos_R_Propietarios"), QStringLiteral("Todos los Recibos a Propietarios"));
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};
    pagina_recibo(i);

    const Fuente verdana{QStringLiteral("Verdana"), 9.75};
    const Fuente verdana_negrita{QStringLiteral("Verdana"), 9.75, true};
    const Fuente cursiva{QStringLiteral("Verdana"), 8.25, false, true};
    const Fuente arial{QStringLiteral("Arial"), 8.25};

    Seccion& d = i.detalle();
    d.alto = 14325;
    // Only the frame is placed here. poner_logotipo refers to it by name at the end, so the two
    // names must stay equal.
    d.imagen(QStringLiteral("Image1"), 5250, 75, 3975, 1695).a_tamano_propio();
    d.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Fecha:"), 780, 1485, 705, 270).fuente = verdana;
    d.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("%d"), 1500, 1485, 1440, 240).fuente = verdana;
    d.rectangulo(QStringLiteral("Forma1"), 45, 2145, 8955, 2040).borde(Qt::black);
    d.etiqueta(QStringLiteral("Etiqueta3"), QStringLiteral("Recibi de:"), 120, 2175, 1290, 255).fuente =
        verdana_negrita;
    d.etiqueta(QStringLiteral("Nombre_Empresa"), empresa, 1200, 2160, 6855, 270).fuente = verdana;
    d.etiqueta(QStringLiteral("Etiqueta4"), QStringLiteral("En Concepto de:"), 120, 2505, 1980, 285).fuente =
        verdana_negrita;
    d.etiqueta(QStringLiteral("Etiqueta8"), QStringLiteral("Alquiler en vivienda sita en la calle:"), 120, 2760, 3600,
               270)
        .fuente = verdana;
    d.campo(QStringLiteral("Texto4"), QStringLiteral("direccion_casa"), 3645, 2760, 5115, 285).fuente = verdana;
    lineas_mes_recibo(d, {"Etiqueta13", "Texto9", "Etiqueta14", "Texto10", "Etiqueta7", "Texto2"}, 120, 3045, 285,
                      verdana, verdana_negrita);
    d.etiqueta(QStringLiteral("Etiqueta15"), QStringLiteral("Forma de Pago:"), 60, 4275, 1605, 225).fuente = cursiva;
    d.campo(QStringLiteral("Texto1"), QStringLiteral("forma_pago"), 1695, 4275, 3855, 255).fuente = arial;
    d.etiqueta(QStringLiteral("text_banco"), QStringLiteral("Banco:"), 75, 4515, 1605, 225).fuente = cursiva;
    d.campo(QStringLiteral("Texto11"), QStringLiteral("banco"), 1695, 4530, 3855, 255).fuente = arial;
    d.etiqueta(QStringLiteral("text_numero_cuenta"), QStringLiteral("Nº Cuenta:"), 75, 4755, 1605, 225).fuente =
        cursiva;
    d.campo(QStringLiteral("Texto12"), QStringLiteral("numero_cuenta"), 1680, 4755, 3855, 255).fuente = arial;
    d.etiqueta(QStringLiteral("Etiqueta6"), QStringLiteral("Firma Conforme:"), 135, 5220, 1875, 270)
        .letra(QStringLiteral("Verdana"), 9.75)
        .subrayada();
    d.linea(QStringLiteral("Línea1"), 180, 6510, 2475);

    // Resolved once before the loop, so that the seven amount rows show the same symbol.
    const QString moneda = simbolo.isEmpty() ? QStringLiteral("€") : simbolo;
    for (const FilaImporte& f : filas_importe) {
        // columna is a C string, so its contents are compared; == would compare addresses. The row
        // on "total" gets 1185 in the fourth measure and the other six get 1170.
        const bool total = qstrcmp(f.columna, "total") == 0;
        const ColumnasImporteRecibo columnas{5625, 1905, 7560, total ? 1185 : 1170, 8805, 465, 285, 300};
        const auto fila = fila_importe_recibo(d, f, columnas, moneda, verdana);
        if (f.negrita) fila.etiqueta.negrita();
    }
    d.linea(QStringLiteral("Línea2"), 30, 14325, 675).color_borde = Qt::white;

    // Texto2 is the last of the names handed to lineas_mes_recibo above. Rename it there and it
    // must change here too.
    concepto_hasta_la_hoja(i, QStringLiteral("Texto2"));
    poner_logotipo(i, QStringLiteral("Image1"));
    i.datos = filas;
    return i;
}

Informe Todos_R_Propietarios(const QString& mes, const QString& anio)
{
    preparar_entorno_informes();
    const Consulta filas = Command13(mes, anio);
    // The company's name and the currency are read beside the windows.
    const auto [empresa, simbolo] = leer_aparte([] {
        // With no company found the name stays empty and the receipt is still built. The pair is
        // returned by value, so nothing in it depends on e once the lambda ends.
        const auto e = empresa_informes();
        return std::pair(e ? e->nombre : QString(), simbolo_configurado());
    });
    return declarar_Todos_R_Propietarios(filas, empresa, simbolo);
}

void ver_Todos_R_Propietarios(const QString& mes, const QString& anio, QWidget* padre)
{
    // The report is a temporary that lives until mostrar returns. A failure while reading is
    // thrown before mostrar is called, so no preview opens for it.
    Todos_R_Propietarios(mes, anio).mostrar(padre);
}

} // namespace velmora
