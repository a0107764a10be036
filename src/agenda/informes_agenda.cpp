/*
 * Turns appointments into two printouts. The list printout runs the query for a selection, makes
 * one HTML table row per record, writes the page for the viewer and then opens it, while a
 * database error ends in a message. The report is laid out section by section in code, gets its
 * data and logo last and is shown by the caller. Database errors of the report are not caught here
 * and reach whoever opened it.
 */
#include "agenda/informes_agenda.h"

#include "core/entorno_informes.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"

#include <QApplication>

namespace velmora {

QString pagina_citas(const SeleccionCitas& s, const QString& titulo)
{
    const ConsultaLista c = consulta_citas(s, QStringLiteral("No Encontrada"));
    Cursor q = abrir_cursor(c.sql, c.params);
    QStringList filas;
    // Escaping happens here, so a client called "A < B" prints as text instead of breaking the
    // table. The row tags are added outside, after escaping.
    auto celda = [](const QString& v) {
        return QStringLiteral("<td align='center'><font face='Segoe UI' size='2'>") + escapar_html(v)
               + QStringLiteral("</font></td>");
    };
    // Column 0, the id, is not printed. Column 6 (vivienda) goes before column 5 (motivo) so that
    // the cells fall under the headings set below; change both orders together.
    while (q.siguiente()) {
        // Query columns: id, fecha_cita, hora, cliente, telefono, motivo, vivienda.
        filas << QStringLiteral("<tr>") + celda(formato_fecha(q.fecha(1))) + celda(q.texto(2)) + celda(q.texto(3))
                     + celda(q.texto(4)) + celda(q.texto(6)) + celda(q.texto(5)) + QStringLiteral("</tr>");
    }
    // Leaves before the title, logo and headings are set, so an empty selection prints a blank
    // page and not a table without rows.
    if (filas.isEmpty()) return QStringLiteral("<html><body></body></html>");
    PaginaEstiloB p;
    p.titulo = titulo;
    for (const char* cab : {"Fecha", "Hora", "Cliente", "Teléfono", "Vivienda", "Motivo"})
        p.columnas.push_back({QString::fromUtf8(cab), 0});
    p.cabeceras_negrita = true;
    p.alt_logo = QStringLiteral("Logo: Opciones - Configuración General");
    p.filas_html = filas;
    return pagina_estilo_b(p);
}

void imprimir_citas(const SeleccionCitas& s, const QString& titulo, QWidget* padre)
{
    try {
        escribir_visor_hecho([&] { return pagina_citas(s, titulo); });
    } catch (const ErrorBD& e) {
        // Takes off one override cursor before the message waits for an answer; with none set, Qt
        // does nothing.
        QApplication::restoreOverrideCursor();
        mensaje(QStringLiteral("Ocurrió un error: ") + e.descripcion()
                    + QStringLiteral(" Cierre la plantilla para poder generarla de nuevo."),
                Botones::Aceptar, Icono::Ninguno);
        // Without this return the viewer would open although its page was not made.
        return;
    }
    mostrar_visor(padre);
}

Informe Agenda_Citas(const QDateTime& ahora)
{
    Informe i(QStringLiteral("Agenda_Citas"), QStringLiteral("Agenda de Citas"));
    i.momento = ahora;
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};

    Seccion& cab = i.cabecera_informe();
    cab.nombre = QStringLiteral("ReportHeader");
    cab.alto = 1800;
    cab.imagen(QStringLiteral("Image1"), 5205, 0, 3975, 1695).a_tamano_propio();
    cab.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Fecha:"), 570, 510, 705, 270);
    cab.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("%d"), 1290, 510, 1440, 240);

    i.cabecera_pagina().nombre = QStringLiteral("PageHeader");
    i.cabecera_pagina().alto = 3;

    Seccion& grupo = i.cabecera_grupo();
    grupo.nombre = QStringLiteral("angeda_Header");
    grupo.alto = 117;
    grupo.campo(QStringLiteral("Texto3"), QStringLiteral("fecha"), 1935, 0, 600, 105).oculto();

    Seccion& det = i.detalle();
    det.nombre = QStringLiteral("Command7_Detail");
    det.alto = 1950;
    // The frame ends at 30 + 1845 = 1875 of the section's 1950, which leaves a gap of 75 below it.
    // The lowest field, Texto9, ends at 1155 + 675 = 1830, so a taller field needs a taller frame
    // and section.
    det.rectangulo(QStringLiteral("Forma1"), 90, 30, 9585, 1845).borde(Qt::black);
    const QColor fondo = color_de(g_paleta.color_fondo);
    const QColor letra = color_de(g_paleta.color_cabecera);
    auto etiqueta = [&](const char* nombre, const char* texto, int x, int y, int an, int al) {
        det.etiqueta(QString::fromUtf8(nombre), QString::fromUtf8(texto), x, y, an, al).relleno(fondo).color(letra);
    };
    // Returns std::ref because a plain auto return would copy the control, and a format set on the
    // copy would be lost. Only direccion_casa passes false for the last argument.
    auto campo = [&](const char* nombre, const char* columna, int x, int y, int an, int al, bool de_la_cita = true) {
        Control& c = det.campo(QString::fromUtf8(nombre), QString::fromUtf8(columna), x, y, an, al);
        c.del_grupo = de_la_cita;
        return std::ref(c);
    };
    etiqueta("Label_Fecha", "Fecha Cita:", 210, 105, 1140, 240);
    campo("Texto1", "fecha_cita", 1380, 90, 1545, 255).get().con_formato(QStringLiteral("dd/mm/yyyy"));
    etiqueta("Hora", "Hora:", 2925, 105, 630, 240);
    campo("Texto4", "hora", 3585, 105, 1110, 240);
    etiqueta("motivo", "Motivo:", 4935, 105, 885, 240);
    campo("Texto7", "motivo", 5865, 105, 3450, 240);
    campo("Texto8", "motivo_text", 5865, 360, 3435, 270);
    etiqueta("cliente", "Cliente:", 210, 420, 945, 240);
    campo("Texto5", "cliente", 1170, 420, 3645, 240);
    etiqueta("telefono", "Teléfono:", 180, 675, 975, 240);
    campo("Texto6", "telefono", 1170, 675, 1380, 240);
    etiqueta("direccion", "Dirección:", 4755, 645, 1065, 240);
    campo("Texto2", "direccion_casa", 5865, 645, 3420, 255, false);
    etiqueta("Notas", "Notas:", 195, 930, 9420, 210);
    campo("Texto9", "observaciones", 195, 1155, 9420, 675);

    // The loop takes pointers so that it changes the report's own sections, not copies.
    for (Seccion* s : {&i.pie_grupo(), &i.pie_pagina(), &i.pie_informe()}) s->alto = 360;
    i.pie_grupo().nombre = QStringLiteral("angeda_Footer");
    i.pie_pagina().nombre = QStringLiteral("PageFooter");
    i.pie_informe().nombre = QStringLiteral("ReportFooter");

    i.datos = angeda(ahora);
    // The name must match the image placed in the report header above.
    poner_logotipo(i, QStringLiteral("Image1"));
    return i;
}

void ver_Agenda_Citas(QWidget* padre)
{
    // Runs before the report is built and shown.
    preparar_entorno_informes();
    Agenda_Citas(QDateTime::currentDateTime()).mostrar(padre);
}

} // namespace velmora
