#pragma once

namespace jam::ads {

// Creates the services that live for the whole process, each on its own object kept across
// scene changes, unless they exist already: the three analytics reporters
// ("FirebaseConnection", "AnalyticsMediator", "UIManagerScript"), the "MediationNetworkManager"
// that starts the mediation SDK, and the "MediationManager".
// The first scene calls it; calling it again does nothing.
void EnsureAdServices();

}  // namespace jam::ads
