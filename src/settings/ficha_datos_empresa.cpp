/*
 * Shows the eleven company fields and saves them back as a whole. One index from 0 to 10 links the
 * layout table, the labels, the boxes, the values in DatosEmpresa and the names in
 * columnas_empresa(), so a change of order in one has to be made in all of them. Opening the
 * screen paints it and fills the boxes; saving collects the texts and, if columns are refused,
 * uses the index to name the fields to the user.
 */
#include "settings/ficha_datos_empresa.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "settings/ajustes_datos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

namespace {

// Caption and place of one text box; the place of its label is derived from these in the
// constructor.
struct Campo {
    const char* titulo;
    int izquierda, arriba, ancho;
};
// In index order: the even ones fill the left column, the odd ones the right one.
const Campo CAMPOS[11] = {
    {"Nombre:", 3135, 615, 3240},     {"Dirección:", 8280, 600, 3900}, {"Población:", 3135, 1005, 2730},
    {"Provincia:", 8280, 1005, 2610}, {"C.P:", 3135, 1410, 1170},      {"NIF:", 8265, 1395, 2145},
    {"Teléfono:", 3135, 1830, 2205},  {"Movil:", 8280, 1800, 2130},    {"Fax:", 3135, 2250, 2205},
    {"E-Mail:", 8280, 2190, 4710},    {"Web:", 8280, 2595, 4695},
};

} // namespace

Ficha_Datos_Empresa::Ficha_Datos_Empresa(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Datos_Empresa"));
    setWindowTitle(QStringLiteral("Velmora - Datos de Empresa"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setObjectName(QStringLiteral("Picture_Datos"));
    Label_Datos_0 = crear_etiqueta(c, QStringLiteral("Label_Datos_0"), QStringLiteral("Datos Empresa"), 0, 120, 14655,
                                   300);
    Label_Datos_0->setAlignment(Qt::AlignCenter);
    Label_Datos_0->setFont(letra(QStringLiteral("Segoe UI"), 11.25, true));
    for (int i = 0; i < 11; ++i) {
        const Campo& k = CAMPOS[i];
        // The box position decides the column, not the index: Web has index 10 but lies at 8280,
        // so its label goes right. A left label runs from 1305 to 3075, just short of the boxes at
        // 3135; a right one from 6885 to 8205, short of 8265.
        const bool izquierda = k.izquierda < 6000;
        Label_Empresa[i] = crear_etiqueta(c, QStringLiteral("Label_Empresa_%1").arg(i), QString::fromUtf8(k.titulo),
                                          izquierda ? 1305 : 6885, k.arriba + 45, izquierda ? 1770 : 1320, 240);
        Label_Empresa[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label_Empresa[i]->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
        Text_Empresa[i] = crear_control<CajaTexto>(c, QStringLiteral("Text_Empresa_%1").arg(i), k.izquierda, k.arriba,
                                                   k.ancho, 330);
        Text_Empresa[i]->setFont(letra(QStringLiteral("Verdana"), 8.25));
        poner_tope(Text_Empresa[i], 50);
    }
    // Enter moves along the index order (the zig-zag across the rows); Web is the last.
    for (int i = 0; i + 1 < 11; ++i) setTabOrder(Text_Empresa[i], Text_Empresa[i + 1]);
    enter_propio(Text_Empresa[10]);
    Command_Guardar = crear_boton(c, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar Datos"), 6015, 3975,
                                  1995, 555);
    // The loop above ends with the pair 9 and 10, so this adds the last link, from Web to the
    // button.
    setTabOrder(Text_Empresa[10], Command_Guardar);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Datos_Empresa::Command_Guardar_Click);
}

void Ficha_Datos_Empresa::cargar()
{
    pintar_control(Command_Guardar, g_paleta.color_resalte);
    for (QLabel* l : Label_Empresa) pintar_control(l, g_paleta.color_letra, QPalette::WindowText);
    cargar_datos_empresa();
}

// The row is read completely before the first box is set, so an empty result or an ErrorBD leaves
// the texts as they were.
void Ficha_Datos_Empresa::cargar_datos_empresa()
{
    try {
        if (const auto d = leer_aparte([] { return leer_datos_empresa(); }))
            for (int i = 0; i < 11; ++i) Text_Empresa[i]->setText((*d)[i]);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Datos_Empresa::Command_Guardar_Click()
{
    DatosEmpresa d;
    for (int i = 0; i < 11; ++i) d[i] = Text_Empresa[i]->text();
    try {
        // The lambda holds d by reference, which relies on guardar_aparte returning only when the
        // work is over.
        guardar_aparte([&d] { guardar_datos_empresa(d); });
    } catch (const ErrorColumnas& e) {
        QStringList campos;
        // The position of a refused column in columnas_empresa() selects its label, and chopped(1)
        // removes the colon: "C.P:" and "NIF:" are reported as "C.P, NIF". The boxes keep their
        // texts so the user can correct them.
        for (const QString& columna : e.columnas)
            for (int i = 0; i < 11; ++i)
                if (columnas_empresa()[i] == columna) campos << Label_Empresa[i]->text().chopped(1);
        mensaje(QStringLiteral("No se han podido almacenar los datos: el valor de %1 no es válido.")
                    .arg(campos.join(QStringLiteral(", "))),
                Botones::Aceptar, Icono::Critico);
        return;
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("Los datos de la empresa han sido añadidos."), Botones::Aceptar, Icono::Informacion);
}

} // namespace velmora
