// The house-ad banner and configuration client.
#pragma once

class ZK_Banner {
 public:
  ZK_Banner() = default;
  ~ZK_Banner() = default;
};
