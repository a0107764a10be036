// The blank property sheet and the list of rented properties.

#include "properties/informes_casas.h"

#include "core/entorno_informes.h"

namespace velmora {

namespace {

// Makes the line to write on, n underscores long; callers choose n to suit each label.
QString rayas(int n) { return QString(n, u'_'); }

} // namespace

// The whole sheet sits in the report header, and the detail section has no controls. The rows from
// Command6 therefore fill no field here.
Informe DataReport_Casa()
{
    Informe i(QStringLiteral("DataReport_Casa"), QStringLiteral("Ficha Casa"));
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};
    const Fuente titulo{QStringLiteral("Verdana"), 14.25, true};

    Seccion& cab = i.cabecera_informe();
    cab.nombre = QStringLiteral("ReportHeader");
    // Has to hold the lowest control, the Observaciones box, which ends at 10665 + 2190 = 12855.
    cab.alto = 13422;
    i.cabecera_pagina().nombre = QStringLiteral("PageHeader");
    i.detalle().nombre = QStringLiteral("Detail");
    i.pie_pagina().nombre = QStringLiteral("PageFooter");
    Seccion& pie = i.pie_informe();
    pie.nombre = QStringLiteral("ReportFooter");
    pie.alto = 360;

    cab.imagen(QStringLiteral("Image1"), 5565, 0, 3975, 1695).a_tamano_propio();
    // Section headings get an explicit name and share one width, height and font, so only the text
    // and position vary.
    auto cabecera = [&](const QString& nombre, const QString& texto, int x, int y) {
        Control& c = cab.etiqueta(nombre, texto, x, y, 9390, 375).centrado();
        c.fuente = titulo;
    };
    // Captured by reference and raised before use, so labels are named in call order: NOMBRE is
    // Etiqueta1 and DIRECCIÓN is Etiqueta2. Inserting a label renumbers those after it.
    int n = 0;
    // The default width of 4500 keeps the left column clear of the right one: a label at 300 ends
    // at 4800, and the right column starts at 5025 or later. The marital status line passes 7605
    // because it has its row to itself.
    auto etiqueta = [&](const QString& texto, int x, int y, int ancho = 4500, int alto = 270) {
        cab.etiqueta(QStringLiteral("Etiqueta%1").arg(++n), texto, x, y, ancho, alto);
    };

    cabecera(QStringLiteral("Cabecera"), QStringLiteral("DATOS DEL PROPIETARIO"), 210, 2340);
    etiqueta(QStringLiteral("NOMBRE:") + rayas(75), 315, 2805);
    etiqueta(QStringLiteral("DIRECCIÓN:") + rayas(58), 5100, 2805);
    etiqueta(QStringLiteral("APELLIDOS:") + rayas(79), 300, 3165);
    etiqueta(QStringLiteral("POBLACIÓN:") + rayas(28), 5115, 3165);
    etiqueta(QStringLiteral("DNI:") + rayas(34), 300, 3570);
    etiqueta(QStringLiteral("PROVINCIA:") + rayas(28), 5130, 3570);
    etiqueta(QStringLiteral("TELÉFONO:") + rayas(29), 300, 3990);
    etiqueta(QStringLiteral("CÓDIGO POSTAL:") + rayas(23), 5130, 3990);
    etiqueta(QStringLiteral("Estado Civil:  [Casado] [Soltero] [Viudo] [Divorciado]"), 300, 4410, 7605);
    etiqueta(QStringLiteral("BANCO:") + rayas(40), 300, 4740);
    etiqueta(QStringLiteral("Nº CUENTA:") + rayas(27), 5130, 4740);

    cabecera(QStringLiteral("Cabecera_Vivienda"), QStringLiteral("DATOS DE LA VIVIENDA"), 300, 5490);
    etiqueta(QStringLiteral("DIRECCIÓN:") + rayas(32), 300, 6165);
    etiqueta(QStringLiteral("TERRAZA:      Si        No      Opcion"), 5025, 6165);
    etiqueta(QStringLiteral("POBLACIÓN:") + rayas(30), 300, 6600);
    etiqueta(QStringLiteral("M2:") + rayas(40), 5025, 6585);
    etiqueta(QStringLiteral("PROVINCIA:") + rayas(30), 300, 7050);
    etiqueta(QStringLiteral("HABITACIONES:") + rayas(28), 5025, 7065);
    etiqueta(QStringLiteral("TIPO:") + rayas(35), 300, 7485);
    etiqueta(QStringLiteral("BAÑOS:") + rayas(38), 5025, 7485);
    etiqueta(QStringLiteral("C.P:") + rayas(39), 300, 7935);
    etiqueta(QStringLiteral("PRECIO ALQUILER:") + rayas(21), 5025, 7965);
    etiqueta(QStringLiteral("MODO:   [Todo el Año]    [Temporada]"), 300, 8475);
    etiqueta(QStringLiteral("FIANZA INICIAL:") + rayas(22), 5025, 8460);
    etiqueta(QStringLiteral("A/A:         Si     No     Opcion"), 300, 8880);
    etiqueta(QStringLiteral("PRECIO RESERVA:") + rayas(22), 5025, 8895);
    etiqueta(QStringLiteral("Garage:     Si     No     Opcion"), 300, 9360);
    etiqueta(QStringLiteral("% COMISION MENSUAL:") + rayas(18), 5025, 9375);

    cabecera(QStringLiteral("Cabecera_Observaciones"), QStringLiteral("OBSERVACIONES:"), 300, 10065);
    cab.etiqueta(QStringLiteral("Observaciones"), rayas(624), 300, 10665, 9405, 2190);

    i.datos = Command6();
    // Finds the picture by name, so this must match the name given to cab.imagen above.
    poner_logotipo(i, QStringLiteral("Image1"));
    return i;
}

// Lists rentals as groups with their property rows in the detail. Column titles go in the page
// header and the values in the detail band; both are made from the same table, so they cannot
// drift apart.
Informe DataReport_Listado_Casas()
{
    Informe i(QStringLiteral("DataReport_Listado_Casas"), QStringLiteral("Listado de Casas Alquiladas"));
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};
    // The columns span 11040 twips: narrow side margins keep them on an A4 page.
    i.pagina.margen_izquierdo = 430;
    // 11040 plus two margins of 430 makes 11900 twips, against about 11906 for the width of A4.
    i.pagina.margen_derecho = 430;

    Seccion& cab = i.cabecera_informe();
    cab.nombre = QStringLiteral("ReportHeader");
    cab.alto = 1905;
    cab.imagen(QStringLiteral("Image1"), 6870, 0, 3975, 1695).a_tamano_propio();
    cab.etiqueta(QStringLiteral("Etiqueta_Fecha"), QStringLiteral("%D"), 645, 1470, 3795, 240);

    Seccion& cabp = i.cabecera_pagina();
    cabp.nombre = QStringLiteral("PageHeader");
    cabp.alto = 345;
    Seccion& grupo = i.cabecera_grupo();
    grupo.nombre = QStringLiteral("Command10_Header");
    Seccion& det = i.detalle();
    det.nombre = QStringLiteral("Command11_Detail");
    det.alto = 255;
    Seccion& pie_grupo = i.pie_grupo();
    pie_grupo.nombre = QStringLiteral("Command10_Footer");
    pie_grupo.alto = 360;
    i.pie_pagina().nombre = QStringLiteral("PageFooter");
    i.pie_pagina().alto = 360;
    i.pie_informe().nombre = QStringLiteral("ReportFooter");
    i.pie_informe().alto = 360;

    struct Columna {
        const char* titulo;
        int izquierda, ancho;
        const char* campo;
        // True for a column whose value comes from the group's record, the rental, rather than
        // from the detail row. Only the two dates are of this kind.
        bool del_alquiler;
        bool centrada;
    };
    // Positions are set by hand, so widening one column means moving those after it. Tipo starts
    // at 4410 and ends at 5550, 15 before Habitaciones; the last column ends at 11025, inside the
    // 11040 of the rule drawn under each row.
    static const Columna columnas[] = {
        {"Dirección", 0, 2625, "direccion_casa", false, false},
        {"Población", 2640, 1755, "poblacion_casa", false, false},
        {"Tipo", 4410, 1140, "tipo", false, true},
        {"Habitaciones", 5565, 975, "habitaciones", false, true},
        {"Baños", 6555, 585, "baños", false, true},
        {"Modo", 7140, 1530, "modo", false, true},
        {"Empieza:", 8640, 1170, "fecha_desde", true, true},
        {"Finaliza el:", 9795, 1230, "fecha_hasta", true, true},
    };
    int n = 0;
    for (const Columna& c : columnas) {
        ++n;
        cabp.etiqueta(QStringLiteral("Titulo%1").arg(n), QString::fromUtf8(c.titulo), c.izquierda, 0, c.ancho, 255)
            .centrado()
            .relleno(QColor(0xC0, 0xC0, 0xC0))
            .borde(QColor(0xE0, 0xE0, 0xE0));
        // The field name is decoded as UTF-8 because one of them is baños; read as Latin-1, its ñ
        // would become two characters and no longer match the column.
        Control& f = det.campo(QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), c.izquierda, 0, c.ancho, 255);
        f.del_grupo = c.del_alquiler;
        if (c.centrada) f.centrado();
    }
    // Drawn at 255, the height of the detail band, so it closes off each row at its bottom edge.
    det.linea(QStringLiteral("Línea1"), 0, 255, 11040);

    i.datos = Command10();
    poner_logotipo(i, QStringLiteral("Image1"));
    return i;
}

void ver_DataReport_Casa(QWidget* padre)
{
    // Must stay ahead of DataReport_Casa(), which already loads data and the logo while it is
    // being built.
    preparar_entorno_informes();
    DataReport_Casa().mostrar(padre);
}

void ver_DataReport_Listado_Casas(QWidget* padre)
{
    // The same order holds here: the environment first, then the report with its rows, then the
    // preview.
    preparar_entorno_informes();
    DataReport_Listado_Casas().mostrar(padre);
}

} // namespace velmora
