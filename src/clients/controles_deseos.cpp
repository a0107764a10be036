/*
 * Creates the wishes block from a screen's plan and carries the wishes between the controls,
 * DeseosCliente and the stored Cliente. crear_deseos must run before any other member here,
 * because it sets the pointers the rest use without a check. rellenar_listas_deseos empties the
 * lists' texts, so it belongs before poner_deseos. Dates travel as text between the controls and
 * DeseosCliente; only the two conversions with Cliente format or parse them.
 */
#include "clients/controles_deseos.h"

#include "clients/clientes_datos.h"
#include "core/controles.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "settings/ajustes_servicios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

namespace {

// Both tables run in the same order as the plan's rotulos and controles, and crear_deseos walks
// all four with one index. Index 5, for example, gives "Baños:", Text_Baños and the sixth
// rectangle. A new or moved row has to change in every one of them, and in the casts that fill the
// members.
const char* const TITULOS_FILAS[] = {"Modo:", "Tipo:", "Población:", "M²:", "Habitaciones:", "Baños:", "Precio Máx:"};
const char* const NOMBRES_FILAS[] = {"Combo_Modo",        "Combo_Tipo", "Combo_Poblacion", "Text_M2",
                                     "Text_Habitaciones", "Text_Baños", "Text_Precio"};

template <class T>
T* crear_en(QWidget* padre, const char* nombre, const QRect& r)
{
    return crear_control<T>(padre, QString::fromUtf8(nombre), r.x(), r.y(), r.width(), r.height());
}

QLabel* crear_rotulo(QWidget* padre, const PlanoDeseos::Rotulo& r, const QString& titulo)
{
    return crear_etiqueta(padre, QString::fromUtf8(r.nombre), titulo, r.sitio.x(), r.sitio.y(), r.sitio.width(),
                          r.sitio.height());
}

// Both branches return a Desplegable with an editable text, so the members and the read and write
// methods don't depend on the plan's choice. NoInsert keeps a text confirmed with Enter from being
// added to the options.
Desplegable* crear_lista(QWidget* padre, const char* nombre, const QRect& r, bool del_programa)
{
    if (del_programa) {
        Desplegable* cb = crear_en<Desplegable>(padre, nombre, r);
        cb->setEditable(true);
        return cb;
    }
    auto* cb = new Desplegable(padre);
    cb->setEditable(true);
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setObjectName(QString::fromUtf8(nombre));
    colocar(cb, r.x(), r.y(), r.width(), r.height());
    return cb;
}

} // namespace

void ControlesDeseos::crear_deseos(QWidget* padre, const PlanoDeseos& plano)
{
    const char* const nombres_fechas[] = {"Text_Fecha_Desde", "Text_Fecha_Hasta"};
    const char* const titulos_fechas[] = {"Fecha Desde:", "Fecha Hasta:"};
    std::array<CajaTexto*, 2> fechas{};
    for (size_t i = 0; i < 2; ++i) {
        QLabel* l = crear_rotulo(padre, plano.rotulos_fechas[i], QString::fromUtf8(titulos_fechas[i]));
        fechas[i] = crear_en<CajaTexto>(padre, nombres_fechas[i], plano.fechas[i]);
        if (plano.fechas_destacadas) {
            poner_negrita(l, 1);
            poner_negrita(fechas[i], 2);
        }
    }
    Text_Fecha_Desde = fechas[0];
    Text_Fecha_Hasta = fechas[1];
    Command_Restaurar = crear_boton(padre, QStringLiteral("Command_Restaurar"), QStringLiteral("Restaurar"),
                                    plano.restaurar.x(), plano.restaurar.y(), plano.restaurar.width(),
                                    plano.restaurar.height());
    // ControlesDeseos is not a QObject, so the button itself is the connection's context and the
    // connection ends with it. The captured `this` must live as long as the button can be clicked.
    QObject::connect(Command_Restaurar, &QPushButton::clicked, Command_Restaurar,
                     [this] { Command_Restaurar_Click(); });

    // The rows are held as plain widgets because they mix two types. The static casts below are
    // valid only while the first three indexes make a Desplegable and the other four a CajaTexto,
    // which is what `i < 3` decides.
    std::array<QWidget*, 7> filas{};
    for (size_t i = 0; i < filas.size(); ++i) {
        QLabel* l = crear_rotulo(padre, plano.rotulos[i], QString::fromUtf8(TITULOS_FILAS[i]));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i < 3) filas[i] = crear_lista(padre, NOMBRES_FILAS[i], plano.controles[i], plano.listas_del_programa);
        else filas[i] = crear_en<CajaTexto>(padre, NOMBRES_FILAS[i], plano.controles[i]);
    }
    Combo_Modo = static_cast<Desplegable*>(filas[0]);
    Combo_Tipo = static_cast<Desplegable*>(filas[1]);
    Combo_Poblacion = static_cast<Desplegable*>(filas[2]);
    Text_M2 = static_cast<CajaTexto*>(filas[3]);
    Text_Habitaciones = static_cast<CajaTexto*>(filas[4]);
    Text_Baños = static_cast<CajaTexto*>(filas[5]);
    Text_Precio = static_cast<CajaTexto*>(filas[6]);

    auto casilla = [&](const char* nombre, const char* titulo, const QRect& r) {
        return crear_casilla(padre, QString::fromUtf8(nombre), QString::fromUtf8(titulo), r.x(), r.y(), r.width(),
                             r.height());
    };
    Check_Aire = casilla("Check_Aire", "A/A", plano.casillas[0]);
    Check_Terraza = casilla("Check_Terraza", "Terraza", plano.casillas[1]);
    Check_Garaje = casilla("Check_Garaje", "Garaje", plano.casillas[2]);
    // Only the button is made here: the screen that derives from the block connects it to its own
    // search, after this call.
    Command_Buscar = crear_boton(padre, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), plano.buscar.x(),
                                 plano.buscar.y(), plano.buscar.width(), plano.buscar.height());
    poner_negrita(Command_Buscar);
}

void ControlesDeseos::rellenar_listas_deseos()
{
    // Clearing first lets the lists be filled again without repeating options.
    Combo_Modo->clear();
    Combo_Modo->addItems({QStringLiteral("Todo el Año"), QStringLiteral("Temporada")});
    Combo_Modo->setEditText(QString());
    Combo_Tipo->clear();
    anadir_opciones_combo(Combo_Tipo, QStringLiteral("Combo_Tipo"));
    rellenar_combo_poblaciones(Combo_Poblacion, QString());
}

void ControlesDeseos::poner_deseos(const DeseosCliente& d)
{
    // The texts are set as edit text, not looked up among the options, so a stored value that is
    // missing from a list is still shown and is read back unchanged by deseos_de_controles.
    Combo_Modo->setEditText(d.modo);
    Combo_Tipo->setEditText(d.tipo);
    Combo_Poblacion->setEditText(d.poblacion);
    Text_M2->setText(d.m2);
    Text_Habitaciones->setText(d.habitaciones);
    Text_Baños->setText(d.banos);
    Text_Precio->setText(d.precio);
    Check_Aire->setChecked(d.aire);
    Check_Garaje->setChecked(d.garaje);
    Check_Terraza->setChecked(d.terraza);
    Text_Fecha_Desde->setText(d.fecha_desde);
    Text_Fecha_Hasta->setText(d.fecha_hasta);
}

DeseosCliente ControlesDeseos::deseos_de_controles() const
{
    DeseosCliente d;
    d.modo = Combo_Modo->currentText();
    d.tipo = Combo_Tipo->currentText();
    d.poblacion = Combo_Poblacion->currentText();
    d.m2 = Text_M2->text();
    d.habitaciones = Text_Habitaciones->text();
    d.banos = Text_Baños->text();
    d.precio = Text_Precio->text();
    d.aire = Check_Aire->isChecked();
    d.garaje = Check_Garaje->isChecked();
    d.terraza = Check_Terraza->isChecked();
    d.fecha_desde = Text_Fecha_Desde->text();
    d.fecha_hasta = Text_Fecha_Hasta->text();
    return d;
}

void ControlesDeseos::Command_Restaurar_Click()
{
    Text_Fecha_Desde->clear();
    Text_Fecha_Hasta->clear();
}

DeseosCliente deseos_de_cliente(const Cliente& k)
{
    DeseosCliente d;
    d.modo = k.modo;
    d.tipo = k.tipo;
    d.poblacion = k.p_poblacion;
    d.m2 = k.m2;
    d.habitaciones = k.habitaciones;
    d.banos = k.banos;
    d.precio = k.precio;
    d.aire = k.aire;
    d.garaje = k.garaje;
    d.terraza = k.terraza;
    d.fecha_desde = formato_fecha(k.fecha_desde);
    d.fecha_hasta = formato_fecha(k.fecha_hasta);
    return d;
}

// Overwrites only the wish fields of `k`; the rest of the client stays. The town wanted lives in
// p_poblacion. A date text that cannot be read becomes an invalid date, replacing whatever date
// the client had.
void poner_deseos_en_cliente(Cliente& k, const DeseosCliente& d)
{
    k.modo = d.modo;
    k.tipo = d.tipo;
    k.p_poblacion = d.poblacion;
    k.m2 = d.m2;
    k.habitaciones = d.habitaciones;
    k.banos = d.banos;
    k.precio = d.precio;
    k.aire = d.aire;
    k.garaje = d.garaje;
    k.terraza = d.terraza;
    k.fecha_desde = leer_fecha(d.fecha_desde);
    k.fecha_hasta = leer_fecha(d.fecha_hasta);
}

} // namespace velmora
