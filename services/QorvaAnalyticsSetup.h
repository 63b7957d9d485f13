#pragma once
// Start-up binding of the analytics facade to the installed analytics
// service: the facade's slots become the service's design and progression
// events, the remote-config facade's lookup becomes the service's remote
// values, and a poll once a second (real time, without limit) declares the
// remote connection as soon as the service reports its configuration ready.
namespace qv {

class QorvaAnalyticsSetup {
 public:
  static void Initialize();

 private:
  static void SyncRemoteStatus();
};

// Start-up binding of the social-network service: activation, after
// initialising it when it is not yet.
class QorvaSocialSetup {
 public:
  static void Initialize();
};

}  // namespace qv
