#include "properties/casas_servicios.h"
#include "properties/inventario_datos.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/paginas_html.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "properties/casas_datos.h"
#include "properties/ficha_buscar.h"
#include "properties/ficha_propietario.h"
#include "properties/pagina_ficha_casa.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <algorithm>

namespace velmora {

namespace {
ReservasDeCasas& reservas_registradas()
{
    static ReservasDeCasas r;
    return r;
}
} // namespace

void registrar_reservas_de_casas(ReservasDeCasas reservas) { reservas_registradas() = std::move(reservas); }
const ReservasDeCasas& reservas_de_casas() { return reservas_registradas(); }

namespace {

// The id of an opener's text: a positive whole number, else nothing.
std::optional<qint64> id_de_texto(const QString& texto)
{
    bool ok = false;
    const qint64 id = texto.trimmed().toLongLong(&ok);
    if (!ok || id <= 0) return std::nullopt;
    return id;
}

// Shows the card modally; once it is closed it is gone, also where no event loop
// ran to delete it.
void mostrar_ficha(Ficha_Propietario& ficha)
{
    QPointer<Ficha_Propietario> p = &ficha;
    p->abierta = true;
    ejecutar_modal(*p);
    if (p) {
        p->abierta = false;
        if (!p->isVisible()) delete p.data();
    }
}

// The card of the property `id` (none: no such property).
void abrir_ficha_de(std::optional<qint64> id)
{

    std::optional<Casa> casa;
    try {
        if (id) casa = leer_aparte([i = *id] { return leer_casa(i); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!casa) {
        mensaje(QStringLiteral("Imposible acceder a la ficha de la vivienda."), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (existe<Ficha_Propietario>() && pantalla<Ficha_Propietario>().abierta) {
        // Called from a screen above the card: the one card is refilled in place.
        pantalla<Ficha_Propietario>().mostrar_casa(*casa);
        return;
    }
    Ficha_Propietario& ficha = pantalla<Ficha_Propietario>();
    ficha.entrar();
    ficha.mostrar_casa(*casa);
    mostrar_ficha(ficha);
}

} // namespace

void ver_ficha_casa(qint64 id)
{
    g_casas.id_casa_seleccionada = QString::number(id);
    g_casas.id_casa_actual = g_casas.id_casa_seleccionada;
    abrir_ficha_de(id > 0 ? std::optional<qint64>(id) : std::nullopt);
}

void ver_ficha_casa(const QString& id)
{
    g_casas.id_casa_seleccionada = id;
    g_casas.id_casa_actual = id;
    if (id == QStringLiteral("id_casa")) {
        mensaje(QStringLiteral("No ha sido posible acceder a la ficha de la vivienda, vuelva a seleccionarla."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    abrir_ficha_de(id_de_texto(id));
}

void abrir_ficha_casa_nueva(QWidget*)
{
    Ficha_Propietario& ficha = pantalla<Ficha_Propietario>();
    ficha.mostrar_nueva();
    mostrar_ficha(ficha);
}

qint64 sacar_id_casa(const QString& direccion)
{
    if (direccion.isEmpty()) {
        mensaje(QStringLiteral("No se ha podido encontrar la información de la vivienda, vuelva a seleccionarla"),
                Botones::Aceptar, Icono::Critico);
        return 0;
    }
    try {
        return id_de_direccion(direccion);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return 0;
    }
}

qint64 casa_de_lista(const QComboBox* lista)
{
    const int i = elemento_mostrado(lista);
    if (i >= 0) return lista->itemData(i).toLongLong();
    const QString direccion = lista->currentText();
    // A typed address is looked up beside the windows.
    return direccion.trimmed().isEmpty() ? 0 : leer_aparte([&direccion] { return id_de_direccion(direccion); });
}

bool hacer_carpeta_fotos_casa(qint64 id_casa)
{
    try {
        guardar_aparte([id_casa] {
            crear_carpeta_datos(QStringLiteral("fotos"));
            crear_carpeta_datos(QStringLiteral("fotos/%1").arg(id_casa));
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    return true;
}

void preseleccionar_casa(qint64 id, const QString& direccion)
{
    g_casas.direccion_casa_preseleccionada = direccion;
    g_casas.id_casa_preseleccionada = id > 0 ? QString::number(id) : QString();
}

QString clave_casa_preseleccionada()
{
    return g_casas.id_casa_preseleccionada + QLatin1Char('|') + g_casas.direccion_casa_preseleccionada;
}

qint64 casa_preseleccionada()
{
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    if (direccion.isEmpty()) return 0;
    try {
        bool ok = false;
        const qint64 id = g_casas.id_casa_preseleccionada.toLongLong(&ok);
        return leer_aparte([&] {
            if (ok && id > 0) {
                const Consulta c = abrir_consulta(
                    QStringLiteral("select id from casas where id = ? and direccion_casa = ?"), {id, direccion});
                if (!c.vacia()) return id;
            }
            return id_de_direccion(direccion);
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return 0;
    }
}

void rellenar_combo_casas(Desplegable* lista)
{
    lista->clear();
    try {
        llenar_lista(lista, leer_aparte([] { return casas_activas(); }), &CasaActiva::direccion, &CasaActiva::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

void rellenar_combo_casas_por_direccion(Desplegable* lista)
{
    lista->clear();
    try {
        llenar_lista(lista, leer_aparte([] { return casas_activas_por_direccion(); }), &CasaActiva::direccion,
                     &CasaActiva::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

void rellenar_combo_casas(QListWidget* lista)
{
    lista->clear();
    try {
        for (const CasaActiva& c : leer_aparte([] { return casas_activas(); })) {
            auto* item = new QListWidgetItem(c.direccion, lista);
            item->setData(Qt::UserRole, c.id);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

QString abrir_ficha_buscar(QWidget* padre)
{
    const QPointer<Ficha_Buscar> picker = &selector<Ficha_Buscar>();
    mostrar_selector<Ficha_Buscar>(padre);
    return picker ? picker->eleccion : QString();
}

void imprimir_ficha_casa(qint64 id_casa, QWidget* padre)
{
    try {
        const std::optional<FichaCasa> ficha = leer_ficha_casa(id_casa);
        if (!ficha) {
            mostrar_error(QStringLiteral("No se ha encontrado la ficha de la vivienda."), Icono::Ninguno);
            return;
        }
        escribir_visor(pagina_ficha_casa(*ficha, g_ajustes.simbolo_moneda));
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mostrar_visor(padre);
}

std::optional<CasaRecibo> leer_casa_recibo(qint64 id)
{
    const std::optional<Casa> c = leer_casa(id);
    if (!c) return std::nullopt;
    CasaRecibo r;
    r.id = c->id;
    r.direccion = c->direccion_casa;
    r.propietario = c->propietario.nombre + QLatin1Char(' ') + c->propietario.apellidos;
    const double precio = c->precio.value_or(0);
    r.precio_inquilino = c->comision ? precio_inquilino(precio, *c->comision) : precio;
    r.retencion = std::max(0.0, c->retencion.value_or(0));
    r.impuesto = std::max(0.0, c->impuesto.value_or(0));
    return r;
}

std::optional<CasaPagoPropietario> leer_casa_pago_propietario(qint64 id)
{
    const std::optional<Casa> c = leer_casa(id);
    if (!c) return std::nullopt;
    CasaPagoPropietario r;
    r.id = c->id;
    r.direccion = c->direccion_casa;
    r.propietario = c->propietario.nombre + QLatin1Char(' ') + c->propietario.apellidos;
    r.precio = c->precio.value_or(0);
    r.banco = c->propietario.banco;
    r.numero_cuenta = c->propietario.numero_cuenta;
    r.retencion = c->retencion;
    r.impuesto = std::max(0.0, c->impuesto.value_or(0));
    r.impuesto_text = c->impuesto_text.value_or(QString());
    return r;
}

} // namespace velmora
