#include "properties/ficha_buscar.h"

#include "core/base_datos.h"
#include "core/controles.h"
#include "core/globales.h"
#include "properties/menu_pantalla.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace velmora {

namespace {

struct Columna {
    const char* titulo;
    int ancho;   // twips
};
const Columna columnas[9] = {{"ID", 0},           {"Referencia", 1200}, {"Direccion", 2500},
                             {"Tipo", 1500},      {"Poblacion", 2000},  {"Provincia", 1100},
                             {"Hab.", 1000},      {"Baños", 1000},      {"Precio", 1000}};

const QString& celda(const FilaBuscarCasa& f, int columna)
{
    static const QString vacio;
    switch (columna) {
    case 1: return f.referencia;
    case 2: return f.direccion;
    case 3: return f.tipo;
    case 4: return f.poblacion;
    case 5: return f.provincia;
    case 6: return f.habitaciones;
    case 7: return f.banos;
    case 8: return f.precio;
    default: return vacio;
    }
}

} // namespace

void ModeloBuscarCasas::poner(QVector<FilaBuscarCasa> filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

int ModeloBuscarCasas::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : std::max<int>(1, filas_.size());
}

int ModeloBuscarCasas::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : 9; }

QVariant ModeloBuscarCasas::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || indice.row() >= filas_.size()) return {};
    const FilaBuscarCasa& f = filas_[indice.row()];
    if (indice.column() == 0) return QString::number(f.id);
    return celda(f, indice.column());
}

QVariant ModeloBuscarCasas::headerData(int seccion, Qt::Orientation o, int rol) const
{
    if (o != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 || seccion >= 9) return {};
    return QString::fromUtf8(columnas[seccion].titulo);
}

Ficha_Buscar::Ficha_Buscar()
{
    setObjectName(QStringLiteral("Ficha_Buscar"));
    setWindowTitle(QStringLiteral("Velmora - Buscar de Inmuebles"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QWidget* c = crear_cuerpo_con_menu(this, 11985, 5085).cuerpo;

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Buscador de Inmuebles"), 15, 30,
                                  11925, 240);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    QFont titulo(QStringLiteral("Segoe UI"), 10);
    titulo.setBold(true);
    Label_Titulo->setFont(titulo);

    static const char* const textos[8] = {"Nombre:",     "Apellidos:", "Teléfono:",  "DNI:",
                                          "Referencia:", "Dirección:", "Población:", "Provincia:"};
    for (int i = 0; i < 8; ++i) {
        const bool izquierda = i < 4;
        const int fila = i % 4;
        Label_Cliente[i] = crear_etiqueta(c, QStringLiteral("Label_Cliente(%1)").arg(i), QString::fromUtf8(textos[i]),
                                          izquierda ? 1215 : 5490, 375 + fila * 330, 1560, 345);
        Label_Cliente[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Vivienda[i] = crear_control<QLineEdit>(c, QStringLiteral("Text_Vivienda(%1)").arg(i),
                                                    izquierda ? 2805 : 7080, 345 + fila * 330,
                                                    izquierda ? 2625 : 3360, 300);
    }
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(Text_Vivienda[i], Text_Vivienda[i + 1]);

    Command_Buscar_Propietario = crear_boton(c, QStringLiteral("Command_Buscar_Propietario"), QStringLiteral("Buscar"),
                                             5520, 1830, 1395, 375);
    QFont negrita = Command_Buscar_Propietario->font();
    negrita.setBold(true);
    Command_Buscar_Propietario->setFont(negrita);
    setTabOrder(Text_Vivienda[7], Command_Buscar_Propietario);

    grid_buscar = crear_control<QTableView>(c, QStringLiteral("grid_buscar"), 90, 2355, 11715, 2610);
    modelo = new ModeloBuscarCasas(this);
    grid_buscar->setModel(modelo);
    grid_buscar->verticalHeader()->hide();
    grid_buscar->verticalHeader()->setDefaultSectionSize(px(240));
    grid_buscar->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < 9; ++i) grid_buscar->setColumnWidth(i, px(columnas[i].ancho));
    grid_buscar->setColumnHidden(0, true);

    connect(Command_Buscar_Propietario, &QPushButton::clicked, this, &Ficha_Buscar::Command_Buscar_Propietario_Click);
    connect(grid_buscar, &QTableView::clicked, this, &Ficha_Buscar::grid_buscar_Click);
}

void Ficha_Buscar::cargar()
{
    colorear_grid(grid_buscar);
    QPalette p = Label_Titulo->palette();
    p.setColor(QPalette::WindowText, color_de(g.color_letra));
    Label_Titulo->setPalette(p);
}

void Ficha_Buscar::Command_Buscar_Propietario_Click()
{
    CriteriosCasa criterios;
    for (int i = 0; i < 8; ++i) criterios[i] = Text_Vivienda[i]->text();
    try {
        modelo->poner(buscar_casas(criterios));
    } catch (const ErrorBD& e) {
        modelo->poner({});
        mostrar_error(e, Icono::Ninguno);
    }
}

void Ficha_Buscar::grid_buscar_Click(const QModelIndex& indice)
{
    if (!indice.isValid() || indice.row() >= modelo->filas().size()) return;
    const QString direccion = modelo->filas()[indice.row()].direccion;
    if (direccion.isEmpty()) return;
    g.direccion_casa_preseleccionada = direccion;
    eleccion = direccion;
    // Hidden, not closed: the next opening shows these criteria and rows again.
    setResult(QDialog::Accepted);
    hide();
}

} // namespace velmora
