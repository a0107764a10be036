#include "remittances/grid_remesa.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/pantalla.h"
#include "core/paleta.h"
#include "core/servicios.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>

namespace velmora {

namespace {
constexpr int ROL_MARCA = Qt::UserRole + 7;
constexpr int ROL_ERRONEA = Qt::UserRole + 8;

QTableWidgetItem* celda(QTableWidget* grid, int fila, int columna)
{
    QTableWidgetItem* i = grid->item(fila, columna);
    if (!i) {
        i = new QTableWidgetItem;
        grid->setItem(fila, columna, i);
    }
    return i;
}
} // namespace

void configurar_grid_remesa(QTableWidget* grid, const QVector<std::pair<QString, int>>& columnas)
{
    grid->clear();
    grid->setColumnCount(columnas.size());
    grid->setRowCount(1);
    QStringList cabeceras;
    for (const auto& c : columnas) cabeceras << c.first;
    grid->setHorizontalHeaderLabels(cabeceras);
    for (int i = 0; i < columnas.size(); ++i) {
        grid->setColumnWidth(i, px(columnas[i].second));
        grid->setColumnHidden(i, columnas[i].second == 0);
    }
}

void poner_marca(QTableWidget* grid, int fila, Marca m)
{
    QTableWidgetItem* i = celda(grid, fila, 0);
    i->setData(ROL_MARCA, static_cast<int>(m));
    const QStyle* s = QApplication::style();
    i->setIcon(m == Marca::Si   ? s->standardIcon(QStyle::SP_DialogApplyButton)
               : m == Marca::No ? s->standardIcon(QStyle::SP_DialogCancelButton)
                                : QIcon());
    i->setToolTip(m == Marca::Si ? QStringLiteral("Se incluye en la remesa")
                  : m == Marca::No ? QStringLiteral("No se incluye en la remesa") : QString());
}

Marca marca(const QTableWidget* grid, int fila)
{
    const QTableWidgetItem* i = grid->item(fila, 0);
    return i ? static_cast<Marca>(i->data(ROL_MARCA).toInt()) : Marca::Ninguna;
}

QString texto_celda(const QTableWidget* grid, int fila, int columna)
{
    const QTableWidgetItem* i = grid->item(fila, columna);
    return i ? i->text() : QString();
}

void poner_texto(QTableWidget* grid, int fila, int columna, const QString& texto)
{
    celda(grid, fila, columna)->setText(texto);
}

int fila_nueva(QTableWidget* grid)
{
    const int n = grid->rowCount();
    if (n == 1 && marca(grid, 0) == Marca::Ninguna && texto_celda(grid, 0, 1).isEmpty()
        && texto_celda(grid, 0, 2).isEmpty())
        return 0;
    grid->setRowCount(n + 1);
    return n;
}

void marcar_cuenta(QTableWidget* grid, int fila, int columna, bool erronea)
{
    QTableWidgetItem* i = celda(grid, fila, columna);
    i->setData(ROL_ERRONEA, erronea);
    i->setForeground(erronea ? color_de(g_paleta.color_borrar) : QBrush());
}

bool cuenta_erronea(const QTableWidget* grid, int fila, int columna)
{
    const QTableWidgetItem* i = grid->item(fila, columna);
    return i && i->data(ROL_ERRONEA).toBool();
}

void cambiar_marca(QTableWidget* grid, int fila, int columna_cuenta, const QString& aviso)
{
    const Marca m = marca(grid, fila);
    if (m == Marca::Ninguna) return;
    if (cuenta_erronea(grid, fila, columna_cuenta)) {
        poner_marca(grid, fila, Marca::No);
        mensaje(aviso, Botones::Aceptar, Icono::Critico);
        return;
    }
    poner_marca(grid, fila, m == Marca::Si ? Marca::No : Marca::Si);
}

QString comprobar_recibo_a_mano(const QString& nombre, const QString& referencia, const QString& concepto,
                                const QString& importe)
{
    if (nombre.isEmpty()) return QStringLiteral("Debe indicar el nombre");
    if (referencia.isEmpty() || referencia == QStringLiteral("000000000000"))
        return QStringLiteral("Debe indicar el DNI o NIF");
    if (concepto.isEmpty()) return QStringLiteral("Debe indicar un concepto");
    if (importe.isEmpty()) return QStringLiteral("Debe indicar el importe para el recibo");
    return {};
}

QLineEdit* caja(QWidget* padre, const QString& nombre, const QString& etiqueta, int izquierda, int arriba, int ancho,
                int largo)
{
    if (!etiqueta.isEmpty())
        crear_etiqueta(padre, QStringLiteral("Label_") + nombre, etiqueta, izquierda, arriba + 45, 1300, 255);
    auto* c = crear_control<QLineEdit>(padre, nombre, izquierda + 1300, arriba, ancho, 315);
    c->setMaxLength(largo);
    return c;
}

QFrame* marco(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba, int ancho,
              int alto)
{
    auto* f = crear_control<QFrame>(padre, nombre, izquierda, arriba, ancho, alto);
    f->setFrameShape(QFrame::StyledPanel);
    auto* t = crear_etiqueta(f, nombre + QStringLiteral("_Titulo"), titulo, 120, 30, ancho - 240, 255);
    poner_negrita(t);
    return f;
}

} // namespace velmora
