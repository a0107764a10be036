#pragma once
// What a list screen opened next should list instead of its own default list.

#include <QString>

namespace velmora {

// Replaces a ready SQL text handed between screens.
struct PresetListado {
    enum class Tipo {
        Ninguno,                // the screen's own default list
        RecibosPendientes,      // client receipts not collected
        RecibosDeCasa,          // client receipts of property `id`
        PagosPropietarioDeCasa, // owner payments of property `id`
        AlquileresDeCliente,    // current rentals of client `id`
        RecibosDeCliente,       // client receipts of client `id`
        LlamadasDeCliente,      // calls of client `id`
        AvisosDelDia,           // notices due on `desde`
        HistoricoAlquilados,    // archived rentals ending between `desde` and `hasta`
        AlquileresSalidaMes,    // current rentals leaving in month `mes` of year `anio`
    };
    Tipo tipo = Tipo::Ninguno;
    QString id;           // record id, when the kind takes one
    QString desde, hasta; // ISO dates (yyyy-MM-dd), when the kind takes them
    int mes = 0, anio = 0;

    bool vacio() const { return tipo == Tipo::Ninguno; }
    void vaciar() { *this = PresetListado{}; }
};

struct TraspasosListados {
    PresetListado sql_listado; // reset when the main window becomes active again
    int listado_filtrado = 0;

    void reiniciar() { sql_listado.vaciar(); }
};

extern TraspasosListados g_listados;

} // namespace velmora
