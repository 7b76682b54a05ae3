#pragma once
// module-private: only the renderer speaks the driver.
