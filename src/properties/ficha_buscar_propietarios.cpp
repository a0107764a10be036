#include "properties/ficha_buscar_propietarios.h"

#include "core/base_datos.h"
#include "core/controles.h"
#include "core/globales.h"
#include "properties/casas_datos.h"
#include "properties/pantallas_casas.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace velmora {

Ficha_Buscar_Propietarios::Ficha_Buscar_Propietarios()
{
    setObjectName(QStringLiteral("Ficha_Buscar_Propietarios"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 11985, 5085);

    crear_titulo(c, QStringLiteral("Buscar Propietarios"), 11925);

    struct Sitio {
        const char* texto;
        int x_etiqueta, y_etiqueta, x_caja, y_caja, ancho_caja;
    };
    // By box index: the left column holds 0, 2, 4, 6 and the right one 1, 3, 5, 7.
    const Sitio sitios[8] = {{"Nombre:", 1215, 375, 2805, 345, 2625},     {"Dirección:", 5490, 360, 7080, 330, 3360},
                             {"Apellidos:", 1215, 705, 2805, 690, 2625},  {"Población:", 5490, 690, 7080, 660, 2370},
                             {"Teléfono:", 1215, 1050, 2805, 1035, 2000}, {"Provincia:", 5490, 1050, 7080, 1005, 2370},
                             {"D.N.I:", 1200, 1380, 2805, 1365, 2000},    {"C.P:", 5490, 1365, 7080, 1350, 1245}};
    // The captions are numbered down the left column, then down the right one.
    const int etiqueta[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    for (int i = 0; i < 8; ++i) {
        const Sitio& s = sitios[i];
        Label_Cliente[etiqueta[i]] = crear_etiqueta(c, QStringLiteral("Label_Cliente(%1)").arg(etiqueta[i]),
                                                    QString::fromUtf8(s.texto), s.x_etiqueta, s.y_etiqueta, 1560, 345);
        Label_Cliente[etiqueta[i]]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Cliente[i] =
            crear_control<QLineEdit>(c, QStringLiteral("Text_Cliente(%1)").arg(i), s.x_caja, s.y_caja, s.ancho_caja, 300);
    }
    const int orden[8] = {0, 2, 4, 6, 1, 3, 5, 7};
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(Text_Cliente[orden[i]], Text_Cliente[orden[i + 1]]);

    Command_Buscar = crear_boton(c, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 5520, 1830, 1395, 375);
    poner_negrita(Command_Buscar);

    grid_buscar = crear_control<QTableWidget>(c, QStringLiteral("grid_buscar"), 90, 2355, 11715, 2610);
    grid_buscar->verticalHeader()->hide();
    grid_buscar->setColumnCount(6);
    preparar_grid_propietarios();
    grid_buscar->setRowCount(1);

    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Buscar_Propietarios::Command_Buscar_Click);
    connect(grid_buscar, &QTableWidget::cellClicked, this, [this](int fila, int) { grid_buscar_Click(fila); });
    connect(grid_buscar, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { grid_buscar_DblClick(fila); });
}

void Ficha_Buscar_Propietarios::cargar()
{
    colorear_grid(grid_buscar);
    QPalette p = Command_Buscar->palette();
    p.setColor(QPalette::Button, color_de(g.color_resalte));
    Command_Buscar->setPalette(p);
}

void Ficha_Buscar_Propietarios::preparar_grid_propietarios()
{
    columna.clear();
    grid_buscar->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                                            QStringLiteral("DNI"), QStringLiteral("Poblacion"),
                                            QStringLiteral("Telefono")});
    const int anchos[6] = {0, 2800, 2800, 1750, 2000, 2000};
    for (int i = 0; i < 6; ++i) grid_buscar->setColumnWidth(i, px(anchos[i]));
    grid_buscar->setColumnHidden(0, true);
}

void Ficha_Buscar_Propietarios::Command_Buscar_Click()
{
    grid_buscar->clearContents();
    grid_buscar->setRowCount(1);
    preparar_grid_propietarios();
    CriteriosPropietario criterios;
    for (int i = 0; i < 8; ++i) criterios[i] = Text_Cliente[i]->text();
    QVector<FilaPropietario> filas;
    try {
        filas = buscar_propietarios(criterios);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    grid_buscar->setRowCount(std::max<int>(1, filas.size()));
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter, derecha = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < filas.size(); ++i) {
        const FilaPropietario& f = filas[i];
        const std::pair<QString, Qt::Alignment> celdas[6] = {{QString::number(f.id), izquierda},
                                                             {f.nombre, izquierda},
                                                             {f.apellidos, izquierda},
                                                             {f.dni, derecha},
                                                             {f.poblacion, izquierda},
                                                             {f.telefono, derecha}};
        for (int col = 0; col < 6; ++col) {
            auto* item = new QTableWidgetItem(celdas[col].first);
            item->setTextAlignment(celdas[col].second);
            grid_buscar->setItem(i, col, item);
        }
    }
}

void Ficha_Buscar_Propietarios::grid_buscar_Click(int fila)
{
    const QTableWidgetItem* id = grid_buscar->item(fila, 0);
    if (!id || id->text().isEmpty()) return;
    marcar_fila_grid(columna, color_columna, grid_buscar, 5, fila);
}

void Ficha_Buscar_Propietarios::grid_buscar_DblClick(int fila)
{
    const QTableWidgetItem* id = grid_buscar->item(fila, 0);
    if (!id || id->text().isEmpty()) return;
    g.id_casa_propietario_copiar = id->text();
    elegido = true;
    // Hidden, not closed: the next opening shows this search again.
    setResult(QDialog::Accepted);
    hide();
}

void Ficha_Buscar_Propietarios::done(int resultado)
{
    if (isHidden() && elegido) {
        setResult(resultado);
        return;
    }
    Pantalla::done(resultado);
}

} // namespace velmora
