#pragma once
// Program-wide values: the paths and mode of the data, the hand-over values
// between screens, the interface palette and the settings read at start-up.
// Ids travel as decimal text ("" = none, "0" = new booking); flags are -1 / 0.

#include <QString>
#include <array>

namespace velmora {

// What a list screen opened next should list instead of its own default list.
// Replaces a ready SQL text handed between screens.
struct PresetListado {
    enum class Tipo {
        Ninguno,                 // the screen's own default list
        RecibosPendientes,       // client receipts not collected
        RecibosDeCasa,           // client receipts of property `id`
        PagosPropietarioDeCasa,  // owner payments of property `id`
        AlquileresDeCliente,     // current rentals of client `id`
        RecibosDeCliente,        // client receipts of client `id`
        LlamadasDeCliente,       // calls of client `id`
        AvisosDelDia,            // notices due on `desde`
        HistoricoAlquilados,     // archived rentals ending between `desde` and `hasta`
        AlquileresSalidaMes,     // current rentals leaving in month `mes` of year `anio`
    };
    Tipo tipo = Tipo::Ninguno;
    QString id;                  // record id, when the kind takes one
    QString desde, hasta;        // ISO dates (yyyy-MM-dd), when the kind takes them
    int mes = 0, anio = 0;

    bool vacio() const { return tipo == Tipo::Ninguno; }
    void vaciar() { *this = PresetListado{}; }
};

struct ValoresGlobales {
    // --- data folder and connection -----------------------------------------
    QString carpeta_programa;     // folder of the executable (tests point it elsewhere)
    QString base_datos_red;       // shared database of network mode ("" = local)
    QString carpeta_datos;        // shared data folder ("" = program folder)
    QString ruta_base_datos;      // local database: <programa>/database/velmora.db
    QString ruta_base_nueva;      // template beside the program: <programa>/velmora.db

    // --- the record in hand (reset: yes/no as marked) ------------------------
    QString id_casa_actual;               // reset
    QString id_cliente_actual;            // reset
    QString id_casa_seleccionada;
    QString id_cliente_seleccionado;
    QString id_casa_combo;
    QString direccion_casa_combo;

    // --- presets for the screen opened next ---------------------------------
    QString direccion_casa_preseleccionada;  // reset
    QString id_casa_preseleccionada;         // reset: id of the property the picker handed back
    PresetListado sql_listado;               // reset
    int listado_filtrado = 0;
    int abrir_listado_alquileres = 0;
    QString ficha_casa_nueva;
    int alquilar_desde_ocupacion = 0;
    QString nombre_combo_actual;
    QString mes_detalles, anio_detalles;
    int preseleccionar_mes_pago = 0;
    int preseleccionar_mes_pago_propietario = 0;

    // --- picker results -------------------------------------------------------
    QString nombre_cliente_preseleccionado;   // reset
    QString id_cliente_preseleccionado;       // reset
    QString telefono_cliente_preseleccionado; // reset
    QString id_casa_propietario_copiar;       // reset

    // --- bookings -------------------------------------------------------------
    QString id_alquiler_edicion;
    QString id_reserva_edicion;
    QString id_alquiler_modificar;            // reset
    QString id_reserva_modificar;             // reset

    // --- receipts, reports, contracts and appointments -------------------------
    QString id_recibo_modificar;
    QString id_recibo_cliente;
    QString id_recibo_propietario;
    QString id_casa_inventario;
    QString id_alquiler_contrato;             // reset
    QString id_contrato_actual;               // reset
    QString id_contrato_generado;
    QString ruta_plantilla_word;
    QString id_cita;

    // --- results of shared routines ---------------------------------------------
    QString mes_convertido;
    QString referencia_casa;

    // --- values one screen keeps for itself --------------------------------------
    int dias_recordar = 0;
    std::array<QString, 7> fotos_seleccionadas;
    std::array<QString, 28> fotos_vivienda;

    // --- loading window -----------------------------------------------------------
    QString total_registros;                  // reset
    QString contador_progreso;

    // --- grids --------------------------------------------------------------------
    int sentido_orden = 0;                    // 0 none yet, 1 ascending, 2 descending

    // --- interface palette (colour numbers: blue*65536 + green*256 + red) ---------
    QString color_cabecera;
    QString color_resalte;
    QString color_fila_impar;
    QString color_borrar;
    QString color_fondo;
    QString color_letra;
    QString color_letra_titulo;
    QString color_seleccion;

    // --- HTML page colours read at start-up ---------------------------------------
    QString html_color_letras;
    QString html_color_letra_datos;
    QString html_color_titulo;
    QString html_color_tabla;
    long html_color_bordes = 0;

    // --- receipt settings, currency and tax label ---------------------------------
    bool emitir_recibos = true;
    QString serie_factura;
    QString numero_factura_inicial;
    QString simbolo_moneda;
    QString texto_impuesto;
};

// The one set of program-wide values.
extern ValoresGlobales g;

} // namespace velmora

namespace velmora {
// Empties the hand-over values whenever the main window becomes active again.
void reiniciar_valores_principal();
// Sets the fixed interface palette.
void establecer_paleta();
} // namespace velmora
