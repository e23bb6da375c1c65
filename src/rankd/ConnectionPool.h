// A fixed set of database connections shared by the request threads: a thread borrows one for a
// query and gives it back when its lease ends, waiting while all are busy.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rankd {

template <typename Connection>
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : _pool(pool), _connection(std::move(connection)) {}
        ~Lease() { _pool.Return(std::move(_connection)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& operator*() { return *_connection; }
        Connection* operator->() { return _connection.get(); }

    private:
        ConnectionPool& _pool;
        std::unique_ptr<Connection> _connection;
    };

    // Opens `count` connections (at least one) with `open`, which may throw.
    ConnectionPool(int count, const std::function<std::unique_ptr<Connection>()>& open) {
        for (int i = 0; i < (count < 1 ? 1 : count); ++i) _idle.push_back(open());
    }

    Lease Borrow() {
        std::unique_lock lock(_mutex);
        _returned.wait(lock, [&] { return !_idle.empty(); });
        std::unique_ptr<Connection> connection = std::move(_idle.back());
        _idle.pop_back();
        return Lease(*this, std::move(connection));
    }

private:
    void Return(std::unique_ptr<Connection> connection) {
        {
            std::lock_guard lock(_mutex);
            _idle.push_back(std::move(connection));
        }
        _returned.notify_one();
    }

    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<Connection>> _idle;
};

} // namespace rankd
