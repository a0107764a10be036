/*
 * Builds the one-page printed receipt in two passes: a fixed layout first, then the data of one
 * receipt set over it. Crear_Recibo reads the row, the client and the company into a
 * DatosCrearRecibo and hands it to declarar_Crear_Recibo, which works from that alone. There
 * declarar_secciones creates the controls, and the later steps reach them by the same names, so
 * the layout has to come first. The table filas_importe links both passes: its column names pick
 * the rows to place, show or hide. ver_Crear_Recibo adds the shared receipt id and the preview.
 */
#include "client_receipts/crear_recibo.h"

#include "clients/clientes_servicios.h"
#include "core/entorno_informes.h"
#include "core/informe_recibo.h"
#include "core/lectura_aparte.h"
#include "data/dinero.h"
#include "data/traspasos_recibos.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

namespace {

// One amount row: caption, amount and currency symbol, shown or hidden together.
struct FilaImporte : FilaImporteRecibo {
    // These two vary from row to row; the other column positions are constants in
    // declarar_secciones.
    int alto;
    int izquierda_campo;
};

// Each `columna` is both the receipt's column and the key for fila_de. Control names do not tell
// what a row prints: the control "Honorarios" captions pago_adicional, while the fees (comision)
// are under "Etiqueta_Honorarios". Go by the column when changing a row.
const FilaImporte filas_importe[] = {
    {{"Etiqueta5", "Importe Alquiler:", "Texto3", "importe", "Simbolo1", 2025, 0}, 240, 7560},
    {{"OtrosPagos", "Otros Pagos:", "Texto7", "pago_adicional2", "Simbolo4", 2310, 0}, 240, 7560},
    {{"Otros_Pagos2", "Otros Pagos:", "Texto11", "otros_pagos", "Simbolo8", 2610, 0}, 240, 7560},
    {{"Honorarios", "Recibo de luz:", "Pago_Comision", "pago_adicional", "Simbolo5", 2895, 0}, 240, 7560},
    {{"Fianza", "Recibo de agua:", "Pago_Fianza", "pago_adicional1", "Simbolo6", 3165, 0}, 240, 7575},
    {{"Etiqueta_Honorarios", "Honorarios:", "Texto_Honorarios", "comision", "simbolo9", 3420, 0}, 240, 7575},
    {{"Etiqueta_Fianza", "Fianza:", "Texto_Fianza", "fianza", "simbolo10", 3675, 0}, 240, 7590},
    {{"Text_Retencion", "Retención:", "Texto_Retencion", "retencion", "simbolo3", 3945, 0}, 285, 7560},
    {{"Text_IVA", "IVA:", "Texto_IVA", "iva", "simbolo2", 4260, 0}, 285, 7560},
    {{"Etiqueta12", "Importe Total:", "Texto8", "total", "Simbolo7", 4575, 0}, 285, 7560},
};

// Finds a row by its exact column name. A name that is not in the table yields the first row,
// importe, so callers must pass a column listed above. The reference points into the constant
// table and stays valid.
const FilaImporte& fila_de(const char* columna)
{
    for (const FilaImporte& f : filas_importe)
        if (qstrcmp(f.columna, columna) == 0) return f;
    return filas_importe[0];
}

void mostrar_fila(Informe& i, const FilaImporte& f, bool visible)
{
    for (const char* nombre : {f.etiqueta, f.campo, f.simbolo}) i.poner_visible(QLatin1String(nombre), visible);
}

// A stored amount that is not 0 (credits print too); Null counts as 0.
bool con_importe(const Consulta& r, const char* columna)
{
    // An empty result has no row to read an amount from, so it answers before the column is asked
    // for.
    if (r.vacia()) return false;
    return centimos_de(r.numero(QLatin1String(columna))) != 0;
}

void declarar_secciones(Informe& i)
{
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};
    pagina_recibo(i);
    const Fuente verdana{QStringLiteral("Verdana"), 9.75};
    const Fuente verdana_negrita{QStringLiteral("Verdana"), 9.75, true};
    const Fuente verdana_pequena{QStringLiteral("Verdana"), 8.25};

    Seccion& cab = i.cabecera_informe();
    cab.alto = 1710;
    cab.imagen(QStringLiteral("Image1"), 5055, 15, 3975, 1695).a_tamano_propio();
    // These captions are placeholders: declarar_Crear_Recibo replaces all five, with blanks when
    // there is no company.
    const struct {
        const char* nombre;
        const char* texto;
        int arriba;
    } empresa[] = {{"Nombre_Empresa", "Nombre de la Empresa", 75},
                   {"DNI", "NIF", 375},
                   {"Direccion_Empresa", "Dirección", 690},
                   {"Poblacion_Empresa", "Población (Provincia)", 1005},
                   {"Codigo_Postal_Empresa", "Código Postal", 1320}};
    // The captions hold accented letters and are decoded as UTF-8; the control names are plain
    // ASCII, for which Latin-1 is enough.
    for (const auto& e : empresa)
        cab.etiqueta(QLatin1String(e.nombre), QString::fromUtf8(e.texto), 120, e.arriba, 4785, 285).centrado().fuente =
            verdana;

    i.pie_pagina().alto = 2487;

    Seccion& det = i.detalle();
    det.alto = 4860;
    det.rectangulo(QStringLiteral("Forma1"), 75, 0, 8955, 1995).borde(Qt::black);
    det.etiqueta(QStringLiteral("Etiqueta3"), QStringLiteral("Serie / Nº Factura:"), 150, 30, 2175, 255).fuente =
        verdana_negrita;
    det.etiqueta(QStringLiteral("Serie_NFactura"), QString(), 2355, 30, 1830, 255).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Fecha:"), 6855, 30, 705, 270).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("%d"), 7575, 30, 1440, 240).fuente = verdana;
    det.etiqueta(QStringLiteral("Datos_Cliente"), QString(), 150, 315, 8880, 210)
        .letra(QStringLiteral("Arial"), 8.25, false, true)
        .color(QColor(128, 128, 128));
    det.etiqueta(QStringLiteral("Etiqueta4"), QStringLiteral("Concepto:"), 150, 555, 1170, 285).fuente =
        verdana_negrita;
    det.etiqueta(QStringLiteral("Etiqueta8"), QStringLiteral("Alquiler del inmueble en:"), 1365, 555, 2475, 270)
        .fuente = verdana;
    det.campo(QStringLiteral("Texto4"), QStringLiteral("direccion_casa"), 3870, 555, 5160, 285).fuente = verdana;
    lineas_mes_recibo(det, {"Etiqueta13", "Texto9", "Etiqueta14", "Texto10", "Etiqueta7", "Texto2"}, 150, 855, 285,
                      verdana, verdana_negrita);

    for (const FilaImporte& f : filas_importe) {
        // The total is set in the 9.75 letter and the other rows in 8.25; the captions of the
        // total and of the rent are also bold.
        const bool total = qstrcmp(f.columna, "total") == 0;
        const ColumnasImporteRecibo c{5625, 1905, f.izquierda_campo, 1170, 8790, 450, f.alto, f.alto};
        const auto fila = fila_importe_recibo(det, f, c, QStringLiteral("€"), total ? verdana : verdana_pequena);
        if (total || qstrcmp(f.columna, "importe") == 0) fila.etiqueta.negrita();
    }
    // Hidden as laid out; the receipt's amounts show them.
    for (const char* c : {"comision", "fianza", "retencion", "iva"}) mostrar_fila(i, fila_de(c), false);
    // For these two just the caption and the symbol are hidden here; the amount field is left
    // alone until declarar_Crear_Recibo shows or hides the whole row.
    for (const char* c : {"pago_adicional2", "otros_pagos"}) {
        i.poner_visible(QLatin1String(fila_de(c).etiqueta), false);
        i.poner_visible(QLatin1String(fila_de(c).simbolo), false);
    }

    det.etiqueta(QStringLiteral("Etiqueta_Estado_Pago"), QString(), 90, 2175, 4035, 570)
        .letra(QStringLiteral("Segoe UI"), 15.75, true)
        .color(QColor(192, 0, 0));
    det.etiqueta(QStringLiteral("Etiqueta9"), QStringLiteral("Firma Conforme:"), 195, 3270, 1875, 270)
        .letra(QStringLiteral("Verdana"), 9.75)
        .subrayada();
    det.linea(QStringLiteral("Línea1"), 240, 4560, 2475);
}

} // namespace

// The separators are fixed, so an empty part leaves its punctuation behind: without a province the
// line still carries "()".
QString linea_cliente_recibo(const QString& nombre, const QString& apellidos, const QString& dni,
                             const QString& direccion, const QString& poblacion, const QString& provincia,
                             const QString& codigo_postal)
{
    return nombre + QStringLiteral(" - ") + apellidos + u' ' + dni + QStringLiteral(" - ") + direccion + u' '
           + poblacion + QStringLiteral(" (") + provincia + u')' + QStringLiteral(" CP: ") + codigo_postal;
}

Informe declarar_Crear_Recibo(const DatosCrearRecibo& d)
{
    Informe i(QStringLiteral("Crear_Recibo"), QStringLiteral("Recibos"));
    declarar_secciones(i);
    poner_logotipo(i, QStringLiteral("Image1"));

    const Consulta& r = d.recibo;
    i.datos = r;
    // Without a receipt row the layout's own state stands: the optional captions stay hidden, and
    // the series, the state and the client line stay blank.
    if (!r.vacia()) {
        for (const char* c : {"comision", "retencion", "iva", "fianza"}) mostrar_fila(i, fila_de(c), con_importe(r, c));
        // Only 0 counts as pending; any other value, such as 1 or -1, prints "Pagado".
        i.poner_texto(QStringLiteral("Etiqueta_Estado_Pago"), r.entero(QStringLiteral("cobrado")) == 0
                                                                  ? QStringLiteral("Pendiente de Pago")
                                                                  : QStringLiteral("Pagado"));
        const QString serie = r.texto(QStringLiteral("serie"));
        const qint64 numero = r.entero(QStringLiteral("n_factura"));
        // Both halves are always printed, with a dash for what is lacking: series "A" and number
        // 12 give "A / 12", no series and number 0 give "- / -".
        i.poner_texto(QStringLiteral("Serie_NFactura"),
                      (serie.isEmpty() ? QStringLiteral("-") : serie)
                          + (numero > 0 ? QStringLiteral(" / ") + QString::number(numero) : QStringLiteral(" / -")));
        // An other payment prints its own caption; a caption never stored keeps the layout's.
        const struct {
            const char* columna;
            const char* caption;
        } otros[] = {{"pago_adicional2", "text_otros"}, {"otros_pagos", "text_otros1"}};
        for (const auto& o : otros) {
            const FilaImporte& f = fila_de(o.columna);
            const bool ver = con_importe(r, o.columna);
            mostrar_fila(i, f, ver);
            // Only Null keeps "Otros Pagos:"; a caption stored as empty text replaces it and
            // prints blank.
            if (ver && !r.es_nulo(QLatin1String(o.caption)))
                i.poner_texto(QLatin1String(f.etiqueta), r.texto(QLatin1String(o.caption)));
        }
        i.poner_texto(QStringLiteral("Datos_Cliente"), d.linea_cliente);
        // Must come after the loop that shows rows by their amount, which would otherwise bring
        // these two back.
        if (d.ocultar_honorarios_fianza)
            for (const char* c : {"comision", "fianza"}) mostrar_fila(i, fila_de(c), false);
    }

    i.poner_texto(QStringLiteral("Nombre_Empresa"), d.con_empresa ? d.empresa_nombre : QString());
    i.poner_texto(QStringLiteral("DNI"), d.con_empresa ? d.empresa_nif : QString());
    i.poner_texto(QStringLiteral("Direccion_Empresa"), d.con_empresa ? d.empresa_direccion : QString());
    // The whole text depends on con_empresa, because joining empty parts would still print " ()".
    i.poner_texto(QStringLiteral("Poblacion_Empresa"),
                  d.con_empresa ? d.empresa_poblacion + QStringLiteral(" (") + d.empresa_provincia + u')' : QString());
    i.poner_texto(QStringLiteral("Codigo_Postal_Empresa"), d.con_empresa ? d.empresa_cp : QString());
    // Done outside the check for a receipt row, so the rows carry the configured symbol even when
    // the receipt is empty.
    const QString simbolo = d.simbolo.isEmpty() ? QStringLiteral("€") : d.simbolo;
    for (const FilaImporte& f : filas_importe) i.poner_texto(QLatin1String(f.simbolo), simbolo);
    return i;
}

Informe Crear_Recibo(qint64 id_recibo, bool ocultar_honorarios_fianza)
{
    // The receipt, its client and the company are read beside the windows.
    DatosCrearRecibo d = leer_aparte([id_recibo] {
        // The reading fills a value of its own and returns it whole; it captures nothing but the
        // id, by copy.
        DatosCrearRecibo l;
        l.recibo = Command1(id_recibo);
        // The client's id comes from the receipt row, so the client can only be read second. If
        // either is not found, linea_cliente stays empty.
        if (!l.recibo.vacia()) {
            if (const auto c = leer_datos_cliente(l.recibo.entero(QStringLiteral("id_cliente"))))
                l.linea_cliente = linea_cliente_recibo(c->nombre, c->apellidos, c->dni, c->direccion, c->poblacion,
                                                       c->provincia, c->codigo_postal);
        }
        // The company does not depend on the receipt. Without it con_empresa stays false and the
        // empty symbol later becomes "€".
        if (const auto e = empresa_informes()) {
            l.con_empresa = true;
            l.empresa_nombre = e->nombre;
            l.empresa_nif = e->nif;
            l.empresa_direccion = e->direccion;
            l.empresa_poblacion = e->poblacion;
            l.empresa_provincia = e->provincia;
            l.empresa_cp = e->cp;
            l.simbolo = e->simbolo;
        }
        return l;
    });
    // The flag is the caller's choice and not stored data, so it is added once the reading is
    // back.
    d.ocultar_honorarios_fianza = ocultar_honorarios_fianza;
    return declarar_Crear_Recibo(d);
}

void ver_Crear_Recibo(qint64 id_recibo, QWidget* padre)
{
    // The shared id is kept as text. The call below leaves ocultar_honorarios_fianza at false, so
    // fees and deposit print according to their amounts.
    g_recibos.id_recibo_cliente = QString::number(id_recibo);
    preparar_entorno_informes();
    Crear_Recibo(id_recibo).mostrar(padre);
}

} // namespace velmora
