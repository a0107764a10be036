#pragma once
// The property and client pickers as the booking screens open them: a choice counts
// even when it names what is shown; a picker closed without one leaves the presets
// as they were. The caller then takes the presets over in its activate step.

namespace velmora {

// True when a property was chosen (direccion_casa_preseleccionada holds it).
bool buscar_casa_preseleccionada();
// True when a client was chosen (the client presets hold it).
bool buscar_cliente_preseleccionado();

} // namespace velmora
